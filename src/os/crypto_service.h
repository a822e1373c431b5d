#pragma once

#include <cstdint>

// Handles of the platform's digest service; 0 means none.
using CryptContext = uintptr_t;
using HashObject = uintptr_t;

// The algorithm identifiers the Windows crypto service uses; the other
// back-ends accept the same values.
enum class HashAlgorithm : uint32_t {
    md5 = 0x8003,
    sha1 = 0x8004,
};

constexpr uint32_t kMd5Length = 16;
constexpr uint32_t kSha1Length = 20;

// MD5 and SHA1 from the platform. The operations mirror the Windows crypto
// service one for one, so the engine behaves the same on every back-end and a
// test can replace any single call.
class CryptoService {
public:
    virtual ~CryptoService() = default;

    // Acquires a verify-only context. Returns 0 and sets `context`, or returns
    // the platform's numeric error code and leaves `context` alone.
    virtual uint32_t acquireContext(CryptContext& context) = 0;
    virtual void releaseContext(CryptContext context) = 0;

    // Returns a new hash object, or 0 when none can be made (a context of 0
    // never gives one).
    virtual HashObject createHash(CryptContext context, HashAlgorithm algorithm) = 0;
    virtual bool hashData(HashObject hash, const uint8_t* data, uint32_t length) = 0;
    // Finalises the hash and writes `length` bytes of its value.
    virtual bool getHashValue(HashObject hash, uint8_t* value, uint32_t length) = 0;
    virtual void destroyHash(HashObject hash) = 0;
};

// The process-wide back-end of this platform.
CryptoService& platformCryptoService();
