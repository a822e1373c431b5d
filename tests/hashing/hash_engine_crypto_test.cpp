// The engine against a crypto back-end that fails on request: each failure of
// the platform service must show in the record exactly as documented.
#include "hashing/hash_engine.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// Passes every call to the real back-end unless told to fail it.
class FaultyCryptoService : public CryptoService {
public:
    // Counts every call, the failing ones too, so a test can see the engine try again.
    uint32_t acquireContext(CryptContext& context) override {
        ++acquireCalls;
        if (acquireError != 0) {
            return acquireError;
        }
        return real.acquireContext(context);
    }
    void releaseContext(CryptContext context) override {
        ++releaseCalls;
        real.releaseContext(context);
    }
    // Returns 0 for a requested failure; the tests then expect that digest to be marked not OK and
    // that object never to be destroyed.
    HashObject createHash(CryptContext context, HashAlgorithm algorithm) override {
        if ((algorithm == HashAlgorithm::md5 && failMd5) ||
            (algorithm == HashAlgorithm::sha1 && failSha1)) {
            return 0;
        }
        const HashObject hash = real.createHash(context, algorithm);
        // Remembers the MD5 object so that getHashValue can fail the MD5 finalisation alone.
        if (algorithm == HashAlgorithm::md5) {
            md5Object = hash;
        }
        return hash;
    }
    bool hashData(HashObject hash, const uint8_t* data, uint32_t length) override {
        return real.hashData(hash, data, length);
    }
    bool getHashValue(HashObject hash, uint8_t* value, uint32_t length) override {
        if (failMd5Final && hash == md5Object) {
            return false;
        }
        return real.getHashValue(hash, value, length);
    }
    void destroyHash(HashObject hash) override {
        ++destroyCalls;
        real.destroyHash(hash);
    }

    // The platform back-end that every call not told to fail is passed on to.
    CryptoService& real = platformCryptoService();
    uint32_t acquireError = 0;
    bool failMd5 = false;
    bool failSha1 = false;
    bool failMd5Final = false;
    HashObject md5Object = 0;
    int acquireCalls = 0;
    int releaseCalls = 0;
    int destroyCalls = 0;
};

// Counts progress calls, so a test can show that no file was read.
class CountingEngine : public HashEngine {
public:
    using HashEngine::HashEngine;
    void onProgress(const char*, uint64_t, uint64_t) override { ++progressCalls; }
    int progressCalls = 0;
};

const char kAbcMd5[] = "900150983cd24fb0d6963f7d28e17f72";
const char kAbcSha1[] = "a9993e364706816aba3e25717850c26c9cd0d89d";
const uint32_t kAbcCrc = 0x352441c2u;
// Put in crc32 before hashing; still there afterwards means the engine never wrote a CRC.
const uint32_t kUntouched = 0x5A5A5A5Au;

// Each call writes the same three-byte file and hashes it with the stop flag down.
FileItem hashAbc(HashEngine& engine, TempDir& dir) {
    const std::string path = dir.writeFile("abc", "abc");
    FileItem item{};
    item.crc32 = kUntouched;
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    return item;
}

TEST(HashEngineCryptoTest, AcquisitionFailureIsReportedRetriedAndKeepsFileUnopened) {
    FaultyCryptoService crypto;
    crypto.acquireError = 0x80090016u;  // keyset does not exist
    TempDir dir;
    CountingEngine engine(crypto);

    // The error from the service comes back as is, and the context stays 0.
    EXPECT_EQ(engine.acquireContext(), 0x80090016u);
    EXPECT_EQ(engine.cryptContext, 0u);
    const FileItem item = hashAbc(engine, dir);
    // Two calls: the explicit one above, and the retry hashFile makes since no context is held.
    // That too fails, so the file is never opened: no progress and the CRC left as it was.
    EXPECT_EQ(crypto.acquireCalls, 2);
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_EQ(item.crc32, kUntouched);
    EXPECT_EQ(engine.progressCalls, 0);

    // Once the service comes back, the next file is hashed normally.
    crypto.acquireError = 0;
    const FileItem later = hashAbc(engine, dir);
    EXPECT_EQ(hexOf(later.md5, 16), kAbcMd5);
    EXPECT_EQ(later.crc32, kAbcCrc);
}

struct PartialFailureCase {
    const char* name;
    bool failMd5;
    bool failSha1;
    bool failMd5Final;
    bool md5Ok;
    bool sha1Ok;
    const char* md5;
    const char* sha1;
};

// A failed digest is left as zeros with its flag clear; a failed MD5 finalisation does the same
// though the object was made.
const PartialFailureCase kPartialFailures[] = {
    {"NoMd5Object", true, false, false, false, true, "00000000000000000000000000000000", kAbcSha1},
    {"NoSha1Object", false, true, false, true, false, kAbcMd5,
     "0000000000000000000000000000000000000000"},
    {"Md5FinalisationFails", false, false, true, false, true, "00000000000000000000000000000000",
     kAbcSha1},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PartialFailureCase& test, std::ostream* out) {
    *out << test.name;
}

class PartialFailureTest : public ::testing::TestWithParam<PartialFailureCase> {};

TEST_P(PartialFailureTest, OtherDigestAndCrcAreStillComputed) {
    const PartialFailureCase& test = GetParam();
    FaultyCryptoService crypto;
    crypto.failMd5 = test.failMd5;
    crypto.failSha1 = test.failSha1;
    crypto.failMd5Final = test.failMd5Final;
    TempDir dir;
    {
        HashEngine engine(crypto);
        const FileItem item = hashAbc(engine, dir);
        EXPECT_EQ(item.md5Ok != 0, test.md5Ok);
        EXPECT_EQ(item.sha1Ok != 0, test.sha1Ok);
        EXPECT_EQ(hexOf(item.md5, 16), test.md5);
        EXPECT_EQ(hexOf(item.sha1, 20), test.sha1);
        EXPECT_EQ(item.crc32, kAbcCrc);
        // Only the objects that were made are destroyed.
        EXPECT_EQ(crypto.destroyCalls, 1 + (test.failMd5 || test.failSha1 ? 0 : 1));
    }
    EXPECT_EQ(crypto.acquireCalls, 1);
    EXPECT_EQ(crypto.releaseCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartialFailureTest, ::testing::ValuesIn(kPartialFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// With neither object made, the file is not opened at all: no CRC, no progress, nothing destroyed.
TEST(HashEngineCryptoTest, NoHashObjectAtAllLeavesFileUnopened) {
    FaultyCryptoService crypto;
    crypto.failMd5 = true;
    crypto.failSha1 = true;
    TempDir dir;
    CountingEngine engine(crypto);
    const FileItem item = hashAbc(engine, dir);
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_EQ(item.crc32, kUntouched);
    EXPECT_EQ(engine.progressCalls, 0);
    EXPECT_EQ(crypto.destroyCalls, 0);
}

}  // namespace
