/*
 * Wraps CryptoAPI hashing behind CryptoService. A caller acquires a context, creates a hash object
 * in it, feeds data, reads the value, then destroys the hash and releases the context. Failures
 * show as a system error code from acquireContext, a zero object from createHash, or false from
 * hashData and getHashValue. platformCryptoService returns one process-wide instance.
 */
#include "os/crypto_service.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

// The full RSA provider in a verify-only context: it needs no key container
// and offers MD5 and SHA1 on every Windows version.
class Win32CryptoService : public CryptoService {
public:
    uint32_t acquireContext(CryptContext& context) override {
        HCRYPTPROV provider = 0;
        if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL,
                                  CRYPT_VERIFYCONTEXT)) {
            return GetLastError();
        }
        context = provider;
        return 0;
    }

    void releaseContext(CryptContext context) override { CryptReleaseContext(context, 0); }

    HashObject createHash(CryptContext context, HashAlgorithm algorithm) override {
        HCRYPTHASH hash = 0;
        // The HashAlgorithm value is passed straight through as an ALG_ID, so its values must be
        // CryptoAPI algorithm ids.
        if (!CryptCreateHash(context, static_cast<ALG_ID>(algorithm), 0, 0, &hash)) {
            return 0;
        }
        return hash;
    }

    bool hashData(HashObject hash, const uint8_t* data, uint32_t length) override {
        return CryptHashData(hash, data, length, 0) != FALSE;
    }

    bool getHashValue(HashObject hash, uint8_t* value, uint32_t length) override {
        // The length given is the buffer's size; the call fails rather than write a longer hash.
        // The length it writes back is not used.
        DWORD valueLength = length;
        return CryptGetHashParam(hash, HP_HASHVAL, value, &valueLength, 0) != FALSE;
    }

    void destroyHash(HashObject hash) override { CryptDestroyHash(hash); }
};

}  // namespace

CryptoService& platformCryptoService() {
    static Win32CryptoService service;
    return service;
}
