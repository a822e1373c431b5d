/*
 * Implements the digest service on OpenSSL. A context owns the fetched MD5 and SHA1 digests, and
 * each hash object is an EVP_MD_CTX initialised from one of them. Handles are the pointers cast to
 * integers. Calls follow the Windows order: acquire a context, create a hash, feed data, read the
 * value once, destroy the hash, release the context.
 */
#include "os/crypto_service.h"

#include <new>

#include <openssl/err.h>
#include <openssl/evp.h>

namespace {

// A context holds the two fetched digests; either may be missing (a
// FIPS-restricted library has no MD5), which then fails only its hash objects.
struct OpenSslContext {
    EVP_MD* md5;
    EVP_MD* sha1;
};

// Used when the library refused without queueing an error of its own.
constexpr uint32_t kUnspecifiedError = 0xFFFFFFFFu;

class OpenSslCryptoService : public CryptoService {
public:
    uint32_t acquireContext(CryptContext& context) override {
        // Clears the error queue so that a failure reports the code of these fetches, not of an
        // earlier call.
        ERR_clear_error();
        EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
        EVP_MD* sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
        // A context is made when at least one digest was fetched. The acquire fails only when both
        // fetches fail or the allocation does.
        auto* state = (md5 != nullptr || sha1 != nullptr) ? new (std::nothrow)
                                                                OpenSslContext{md5, sha1}
                                                          : nullptr;
        if (state == nullptr) {
            const uint32_t code = static_cast<uint32_t>(ERR_peek_last_error());
            ERR_clear_error();
            EVP_MD_free(md5);
            EVP_MD_free(sha1);
            // An error code of 0 would read as success, so it is replaced.
            return code != 0 ? code : kUnspecifiedError;
        }
        // A failed fetch of one digest is no error for the caller, so its queued error is dropped.
        ERR_clear_error();
        context = reinterpret_cast<CryptContext>(state);
        return 0;
    }

    void releaseContext(CryptContext context) override {
        auto* state = reinterpret_cast<OpenSslContext*>(context);
        EVP_MD_free(state->md5);
        EVP_MD_free(state->sha1);
        delete state;
    }

    HashObject createHash(CryptContext context, HashAlgorithm algorithm) override {
        if (context == 0) {
            return 0;
        }
        const auto* state = reinterpret_cast<const OpenSslContext*>(context);
        const EVP_MD* digest = algorithm == HashAlgorithm::md5    ? state->md5
                               : algorithm == HashAlgorithm::sha1 ? state->sha1
                                                                  : nullptr;
        if (digest == nullptr) {
            return 0;
        }
        EVP_MD_CTX* hash = EVP_MD_CTX_new();
        if (hash == nullptr || EVP_DigestInit_ex2(hash, digest, nullptr) != 1) {
            EVP_MD_CTX_free(hash);
            return 0;
        }
        return reinterpret_cast<HashObject>(hash);
    }

    bool hashData(HashObject hash, const uint8_t* data, uint32_t length) override {
        return EVP_DigestUpdate(asContext(hash), data, length) == 1;
    }

    bool getHashValue(HashObject hash, uint8_t* value, uint32_t length) override {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        // The value is written only when the digest length equals the length asked for, 16 for
        // MD5. A SHA1 hash read with length 16 fails.
        if (EVP_DigestFinal_ex(asContext(hash), digest, &digestLength) != 1 ||
            digestLength != length) {
            return false;
        }
        for (uint32_t i = 0; i < length; ++i) {
            value[i] = digest[i];
        }
        return true;
    }

    void destroyHash(HashObject hash) override { EVP_MD_CTX_free(asContext(hash)); }

private:
    static EVP_MD_CTX* asContext(HashObject hash) { return reinterpret_cast<EVP_MD_CTX*>(hash); }
};

}  // namespace

CryptoService& platformCryptoService() {
    static OpenSslCryptoService service;
    return service;
}
