/*
 * Checks HashEngine::hashFile, which fills a FileItem's MD5, SHA-1 and CRC-32 and the OK flag of
 * each digest. Correctness is measured against standard known answers and reference digests at the
 * edges of digest padding and of the 4096-byte reads. onProgress comes after every read, the last
 * empty one included, and carries the bytes hashed before that read. A stop flag of exactly 1 is
 * seen right after that call, so the block just read is not hashed. lastFailed and lastFailure
 * tell an open or read failure from a stop, and the next file resets both. lastFileMayBeExecutable
 * reports whether the last file began with the bytes "MZ", and acquireContext/releaseContext may
 * each be called twice.
 */
#include "hashing/hash_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/failing_input_files.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// The == lets whole vectors of calls be compared with EXPECT_EQ.
struct ProgressCall {
    uint64_t bytesDone;
    uint64_t fileSize;
    bool operator==(const ProgressCall& other) const {
        return bytesDone == other.bytesDone && fileSize == other.fileSize;
    }
};

// Records every progress call and can raise the stop flag at a given call,
// as the Stop command does from inside the message pump.
class RecordingEngine : public HashEngine {
public:
    using HashEngine::HashEngine;

    // stopAtCall counts from 1, and 0 never stops. The flag is written through stopFlag, which a
    // test points at the same variable it passes to hashFile, so the engine sees the change on its
    // next check.
    void onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize) override {
        lastPath = path;
        calls.push_back({bytesDone, fileSize});
        if (stopAtCall != 0 && calls.size() == stopAtCall) {
            *stopFlag = 1;
        }
    }

    std::vector<ProgressCall> calls;
    std::string lastPath;
    size_t stopAtCall = 0;
    int32_t* stopFlag = nullptr;
};

struct Digests {
    std::string md5;
    std::string sha1;
    uint32_t crc32;
};

Digests digestsOf(const FileItem& item) {
    // The full arrays are turned to hex, so zero bytes the engine left behind show up.
    return {hexOf(item.md5, sizeof item.md5), hexOf(item.sha1, sizeof item.sha1), item.crc32};
}

// The stop value is fixed before hashing starts.
FileItem hashPath(HashEngine& engine, const std::string& path, int32_t stop = 0) {
    FileItem item{};
    engine.hashFile(path.c_str(), stop, item);
    return item;
}

const char kEmptyMd5[] = "d41d8cd98f00b204e9800998ecf8427e";
const char kEmptySha1[] = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

struct KnownAnswer {
    const char* name;
    std::string input;
    const char* md5;
    const char* sha1;
    uint32_t crc32;
};

// RFC 1321 and FIPS 180 messages, and the CRC-32 check input.
const KnownAnswer kKnownAnswers[] = {
    {"empty", "", kEmptyMd5, kEmptySha1, 0x00000000u},
    {"a", "a", "0cc175b9c0f1b6a831c399e269772661", "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8",
     0xe8b7be43u},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
     0x352441c2u},
    {"message_digest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0",
     "c12252ceda8be8994d5fa0290a47231c1d16aae3", 0x20159d7fu},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b",
     "32d10c7b8cf96570ca04ce37f2a19d84240d3a89", 0x4c2750bdu},
    {"digits80", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732", 0x7ca94a72u},
    {"two_block_448_bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "8215ef0796a20bcaaae116d3876c664a", "84983e441c3bd26ebaae4aa1f95129e5e54670f1", 0x171a3f5fu},
    {"crc_check", "123456789", "25f9e794323b453885f5181f1b624d0b",
     "f7c3bc1d808e04732adf679965ccc34ca7ae3441", 0xcbf43926u},
    {"million_a", std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21",
     "34aa973cd4c4daa4f61eeb2bdbad27316534016f", 0xdc25bfbcu},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KnownAnswer& test, std::ostream* out) {
    *out << test.name;
}

class KnownAnswerTest : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(KnownAnswerTest, GivesStandardDigests) {
    const KnownAnswer& answer = GetParam();
    TempDir dir;
    HashEngine engine;
    // A fresh file per case, written in the case's temporary folder.
    const FileItem item = hashPath(engine, dir.writeFile("input.bin", answer.input));
    EXPECT_NE(item.md5Ok, 0);
    EXPECT_NE(item.sha1Ok, 0);
    const Digests got = digestsOf(item);
    EXPECT_EQ(got.md5, answer.md5);
    EXPECT_EQ(got.sha1, answer.sha1);
    EXPECT_EQ(got.crc32, answer.crc32);
}

// Each case's name becomes its test name, which googletest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Standards, KnownAnswerTest, ::testing::ValuesIn(kKnownAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReferenceFile {
    size_t size;
    const char* md5;
    const char* sha1;
    uint32_t crc32;
};

// Digests of pseudoRandomBytes(size), computed once with an independent tool.
// The sizes sit on the edges of MD5/SHA1 padding and of the 4096-byte blocks.
const ReferenceFile kReferenceFiles[] = {
    {1, "32b401960154e86d27ba06c6b9d3408c", "64b68bf5b882b9bd0b37267287980ecfa0e44a85",
     0xaf05713cu},
    {3, "cfa5b1bdd1d63046758799f579c8076e", "33050cdaf68381f906e146bfe8f271686bfd1541",
     0xe56e43afu},
    {55, "34df6d4b28fedfdb2b3f0555824ee545", "9cf758edfea601b424248ab6e60c865c5afeea6a",
     0x1e66c979u},
    {56, "73915808ffdcaf7b80bfb0391d4d76df", "7a625817d7f5f87667680693b11280f93071f822",
     0xb7a78da6u},
    {63, "0103bce88ed0820453342e7ef7741b18", "8a4af77400b0b41b7bc21b8e8bd68bd2f3d3f5c5",
     0x6a45c976u},
    {64, "52e7e2af52051c27198ebe9e17cf77ff", "4614753df8018b4acadf17cd1e485707dbb9e78b",
     0x5afbbc5eu},
    {65, "d692cb198c84192c7775eef38fd1aeb6", "bab82b618ec367bc15d933d5f4582a01a886f93a",
     0x9516e525u},
    {511, "25ce7e54dc1a6a5746e95c343eef031b", "d299e465c336a3a34f67b05ac020152a52053684",
     0x4bea81b6u},
    {4095, "b0fb53369845bdac2133ac1ba0c690bd", "e2f8dfc602dde8835a74e5070d3d1a03fd22ddf6",
     0x135eedc0u},
    {4096, "1afcc6551b687735439aac066cc67a10", "a22d604a9b15470e264c0df2fb45de70f4bbb116",
     0x3c34b13fu},
    {4097, "7e4cb47e2a2b613f6c7b644e90de3cf4", "b93a302520a35316e7f285bd52bf052e731f9229",
     0xe9b80a2du},
    {8191, "3035d626dda421843b5617454f8b9835", "556ffc344b7a585dd1986f61a1a1ee6fc1b5bb1e",
     0xa6920c65u},
    {8192, "a25312c0d16f0f84caa794c860e6c043", "04bce6be9fe632260f5bc5a0cb0bbbaef05a3f9b",
     0x7759096du},
    {8193, "1b2d1791241d85fc5db86f4494bb1c42", "4098c50fd5ae83bfc3a5d518f40c63acdaeed12c",
     0xe4785b1fu},
    {12288, "569fc54b20a6a2892f2b9abc3c8129e2", "acee2e0b6d43f17db6d2e8e4a801c2d69022e965",
     0x0c26a03cu},
    {65535, "a79dafb48cbc34c6060a715378df7a1e", "7de3815f7998240f533de33410de704cee541fb0",
     0x9181fccbu},
    {100003, "397396573cfbdf9d25da12dc3589bf50", "bb0947d31b25f986c3f893204ca5182601194051",
     0x9ea93af5u},
    {1048577, "bf041784dc554aa586b7d280a46001d4", "0a160f50cc8e1a901397b5274b539ddb66ede82e",
     0x787d196bu},
};

TEST(HashEngineTest, MatchesReferenceDigestsAcrossSizes) {
    TempDir dir;
    // One engine for every size, so anything a file left in the engine would spoil the next file's
    // digests.
    HashEngine engine;
    for (const ReferenceFile& reference : kReferenceFiles) {
        SCOPED_TRACE(reference.size);
        const std::string name = std::to_string(reference.size) + ".bin";
        const FileItem item =
            hashPath(engine, dir.writeFile(name, pseudoRandomBytes(reference.size)));
        const Digests got = digestsOf(item);
        EXPECT_EQ(got.md5, reference.md5);
        EXPECT_EQ(got.sha1, reference.sha1);
        EXPECT_EQ(got.crc32, reference.crc32);
    }
}

struct ProgressCase {
    size_t size;
    std::vector<uint64_t> bytesDone;
};

TEST(HashEngineTest, ReportsProgressAfterEveryReadWithBytesHashedBefore) {
    // 4097 bytes: the first read gets 4096 and reports 0, the second gets 1 and reports 4096, and
    // the third finds the end and reports 4097.
    const ProgressCase cases[] = {
        {0, {0}},
        {1, {0, 1}},
        {4095, {0, 4095}},
        {4096, {0, 4096}},
        {4097, {0, 4096, 4097}},
        {8192, {0, 4096, 8192}},
    };
    TempDir dir;
    for (const ProgressCase& test : cases) {
        SCOPED_TRACE(test.size);
        const std::string path =
            dir.writeFile(std::to_string(test.size) + ".bin", pseudoRandomBytes(test.size));
        RecordingEngine engine;
        hashPath(engine, path);
        std::vector<ProgressCall> expected;
        for (uint64_t done : test.bytesDone) {
            expected.push_back({done, test.size});
        }
        EXPECT_EQ(engine.calls, expected);
        EXPECT_EQ(engine.lastPath, path);
    }
}

TEST(HashEngineTest, EmptyFileGetsDigestsOfNoData) {
    TempDir dir;
    RecordingEngine engine;
    const FileItem item = hashPath(engine, dir.writeFile("empty", ""));
    EXPECT_NE(item.md5Ok, 0);
    EXPECT_NE(item.sha1Ok, 0);
    EXPECT_EQ(digestsOf(item).md5, kEmptyMd5);
    EXPECT_EQ(digestsOf(item).sha1, kEmptySha1);
    EXPECT_EQ(item.crc32, 0u);
    // Even an empty file has one read, the one that finds the end, and so one progress call.
    EXPECT_EQ(engine.calls, (std::vector<ProgressCall>{{0, 0}}));
}

TEST(HashEngineTest, MissingFileLeavesCrcAloneAndReportsNoProgress) {
    TempDir dir;
    RecordingEngine engine;
    FileItem item{};
    item.crc32 = 0x12345678u;
    item.md5Ok = 1;
    item.sha1Ok = 1;
    const int32_t stop = 0;
    engine.hashFile(dir.path("no-such-file.bin").c_str(), stop, item);
    // Both flags are cleared though they were set before the call, while the CRC keeps its old
    // value and the MD5 bytes stay as item{} left them.
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_EQ(item.crc32, 0x12345678u);
    EXPECT_EQ(digestsOf(item).md5, std::string(32, '0'));
    EXPECT_TRUE(engine.calls.empty());
}

TEST(HashEngineTest, FolderIsNotAFile) {
    TempDir dir;
    RecordingEngine engine;
    FileItem item{};
    item.crc32 = 0x12345678u;
    const int32_t stop = 0;
    // The temporary folder itself.
    engine.hashFile(dir.path("").c_str(), stop, item);
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.crc32, 0x12345678u);
    EXPECT_TRUE(engine.calls.empty());
}

// A read that fails before the end must not finalise digests over the part
// read: the file has no digest at all, and the engine says why.
TEST(HashEngineTest, FailedReadGivesNoDigestsAndItsErrorCode) {
    TempDir dir;
    const std::string path = dir.writeFile("five-blocks", pseudoRandomBytes(5 * 4096));
    struct Case {
        int failAtRead;
        size_t progressCalls;
    };
    // The first read, one part-way, and the last one, which would find the end.
    const Case cases[] = {{1, 0}, {3, 2}, {6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAtRead);
        FailingInputFiles files;
        files.path = path;
        files.failAtRead = c.failAtRead;
        // lastFailure must return this same code from the failing read.
        files.errorCode = 1117;
        RecordingEngine engine(platformCryptoService(), files);
        FileItem item{};
        item.crc32 = 0x12345678u;
        const int32_t stop = 0;
        engine.hashFile(path.c_str(), stop, item);
        EXPECT_EQ(item.md5Ok, 0);
        EXPECT_EQ(item.sha1Ok, 0);
        EXPECT_EQ(item.crc32, 0x12345678u);
        EXPECT_EQ(engine.calls.size(), c.progressCalls);
        EXPECT_TRUE(engine.lastFailed());
        EXPECT_EQ(engine.lastFailure(), 1117u);

        // The same engine hashes the next file as if nothing had happened.
        const FileItem next = hashPath(engine, dir.writeFile("next", ""));
        EXPECT_NE(next.md5Ok, 0);
        EXPECT_FALSE(engine.lastFailed());
        EXPECT_EQ(engine.lastFailure(), 0u);
    }
}

TEST(HashEngineTest, FileThatCannotBeOpenedIsAFailureAndAStopIsNot) {
    TempDir dir;
    HashEngine engine;
    hashPath(engine, dir.path("missing"));
    EXPECT_TRUE(engine.lastFailed());
    EXPECT_NE(engine.lastFailure(), 0u);
    // Stopped at once, the file still gets digests, so it counts as no failure.
    hashPath(engine, dir.writeFile("stopped", pseudoRandomBytes(3 * 4096)), 1);
    EXPECT_FALSE(engine.lastFailed());
}

TEST(HashEngineTest, StopFlagOneAtStartReadsOneBlockAndHashesNone) {
    TempDir dir;
    RecordingEngine engine;
    const std::string path = dir.writeFile("three-blocks", pseudoRandomBytes(3 * 4096));
    const FileItem item = hashPath(engine, path, 1);
    // The single block read is reported with 0 bytes done, the stop is seen, and the digests are
    // those of no data.
    EXPECT_EQ(engine.calls, (std::vector<ProgressCall>{{0, 3 * 4096}}));
    EXPECT_NE(item.md5Ok, 0);
    EXPECT_NE(item.sha1Ok, 0);
    EXPECT_EQ(digestsOf(item).md5, kEmptyMd5);
    EXPECT_EQ(digestsOf(item).sha1, kEmptySha1);
    EXPECT_EQ(item.crc32, 0u);
}

TEST(HashEngineTest, StopFlagOtherThanOneDoesNotStop) {
    TempDir dir;
    RecordingEngine engine;
    const std::string path = dir.writeFile("f", pseudoRandomBytes(8192));
    const FileItem item = hashPath(engine, path, 2);
    // A value of 2 is not a stop: all three calls come and the digests equal the unstopped
    // 8192-byte reference.
    EXPECT_EQ(engine.calls.size(), 3u);
    EXPECT_EQ(digestsOf(item).md5, "a25312c0d16f0f84caa794c860e6c043");
    EXPECT_EQ(item.crc32, 0x7759096du);
}

TEST(HashEngineTest, StopDuringPassFinalisesOverBlocksHashedSoFar) {
    TempDir dir;
    const std::string data = pseudoRandomBytes(3 * 4096);
    const std::string path = dir.writeFile("three-blocks", data);
    const std::string firstBlock = data.substr(0, 4096);
    const std::string firstBlockPath = dir.writeFile("first-block", firstBlock);

    int32_t stop = 0;
    RecordingEngine engine;
    engine.stopFlag = &stop;
    // The second call comes after the second block is read but before it is hashed, so only the
    // first block goes into the digests; a file holding just that block gives the expected values.
    engine.stopAtCall = 2;  // raised while the second block is in hand
    FileItem item{};
    engine.hashFile(path.c_str(), stop, item);

    HashEngine reference;
    const FileItem expected = hashPath(reference, firstBlockPath);
    EXPECT_EQ(engine.calls.size(), 2u);
    EXPECT_NE(item.md5Ok, 0);
    EXPECT_EQ(digestsOf(item).md5, digestsOf(expected).md5);
    EXPECT_EQ(digestsOf(item).sha1, digestsOf(expected).sha1);
    EXPECT_EQ(item.crc32, expected.crc32);
}

TEST(HashEngineTest, DoesNotClearDigestsTheCallerLeftInTheRecord) {
    // The caller zeroes the record; a file that cannot be opened keeps what
    // was there, the open failure being told by the truth values alone.
    TempDir dir;
    HashEngine engine;
    FileItem item{};
    item.md5[0] = 0xAB;
    item.sha1[19] = 0xCD;
    const int32_t stop = 0;
    engine.hashFile(dir.path("missing").c_str(), stop, item);
    EXPECT_EQ(item.md5[0], 0xAB);
    EXPECT_EQ(item.sha1[19], 0xCD);
}

TEST(HashEngineTest, TellsWhetherTheLastFileStartedLikeAnExecutable) {
    const struct {
        const char* name;
        std::string bytes;
        bool executable;
    } cases[] = {
        {"program.exe", std::string("MZ\x90\x00", 4) + pseudoRandomBytes(5000), true},
        {"two-bytes", "MZ", true},
        {"text.txt", "Mark Zuckerberg", false},
        {"lower", "mz", false},
        {"one-byte", "M", false},
        {"empty", "", false},
    };
    TempDir dir;
    HashEngine engine;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        hashPath(engine, dir.writeFile(test.name, test.bytes));
        EXPECT_EQ(engine.lastFileMayBeExecutable(), test.executable);
    }
    hashPath(engine, dir.writeFile("again.exe", "MZ"));
    hashPath(engine, dir.path("missing.exe"));
    // After a file that cannot be opened the answer is false, even though the file before began
    // with "MZ".
    EXPECT_FALSE(engine.lastFileMayBeExecutable());
}

TEST(HashEngineTest, PlatformContextIsAcquiredOnceAndReleased) {
    HashEngine engine;
    EXPECT_EQ(engine.acquireContext(), 0u);
    const CryptContext first = engine.cryptContext;
    EXPECT_NE(first, 0u);
    // A second acquire keeps the context it already holds.
    EXPECT_EQ(engine.acquireContext(), 0u);
    EXPECT_EQ(engine.cryptContext, first);
    engine.releaseContext();
    EXPECT_EQ(engine.cryptContext, 0u);
    // Releasing with nothing held leaves the context at 0.
    engine.releaseContext();
    EXPECT_EQ(engine.cryptContext, 0u);
}

}  // namespace
