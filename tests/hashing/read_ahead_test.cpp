#include "hashing/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hashing/hash_engine.h"
#include "os/system_error.h"
#include "support/failing_input_files.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

constexpr uint32_t kBlock = 4096;
constexpr uint32_t kSlotBytes = ReadAheadSlot::kBlocks * kBlock;

struct ProgressCall {
    std::string path;
    uint64_t bytesDone;
    uint64_t fileSize;
    bool operator==(const ProgressCall& other) const {
        return path == other.path && bytesDone == other.bytesDone && fileSize == other.fileSize;
    }
};

// Records each progress call and can raise the stop flag at a given call,
// as the Stop command does from inside the message pump.
class RecordingEngine : public HashEngine {
public:
    using HashEngine::HashEngine;

    void onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize) override {
        calls.push_back({path, bytesDone, fileSize});
        if (stopAtCall != 0 && calls.size() == stopAtCall) {
            stop = 1;
        }
    }

    std::vector<ProgressCall> calls;
    size_t stopAtCall = 0;
    int32_t stop = 0;
};

// What one pass gave, as far as a caller can see it.
struct Outcome {
    std::string md5;
    std::string sha1;
    int32_t md5Ok;
    int32_t sha1Ok;
    uint32_t crc32;
    bool failed;
    uint32_t failure;
    bool mayBeExecutable;
    bool operator==(const Outcome& other) const {
        return md5 == other.md5 && sha1 == other.sha1 && md5Ok == other.md5Ok &&
               sha1Ok == other.sha1Ok && crc32 == other.crc32 && failed == other.failed &&
               failure == other.failure && mayBeExecutable == other.mayBeExecutable;
    }
};

void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "md5 " << o.md5 << "/" << o.md5Ok << " sha1 " << o.sha1 << "/" << o.sha1Ok << " crc "
         << o.crc32 << " failed " << o.failed << " (" << o.failure << ")";
}

Outcome outcomeOf(const HashEngine& engine, const FileItem& item) {
    return {hexOf(item.md5, sizeof item.md5),
            hexOf(item.sha1, sizeof item.sha1),
            item.md5Ok,
            item.sha1Ok,
            item.crc32,
            engine.lastFailed(),
            engine.lastFailure(),
            engine.lastFileMayBeExecutable()};
}

// Sizes around the block and the worker's slot, where an off-by-one in
// handing blocks over would lose or repeat bytes.
const uint32_t kSizes[] = {0,
                           1,
                           kBlock - 1,
                           kBlock,
                           kBlock + 1,
                           kSlotBytes - 1,
                           kSlotBytes,
                           kSlotBytes + 1,
                           ReadAheadSlot::kBlocks* kSlotBytes + 7};

class ReadAheadTest : public ::testing::Test {
protected:
    ~ReadAheadTest() override { ReadAhead::onHandOver = nullptr; }

    std::vector<std::string> writeFiles() {
        std::vector<std::string> paths;
        int index = 0;
        for (const uint32_t size : kSizes) {
            std::string bytes = pseudoRandomBytes(size);
            // One of them looks like an executable, which the caller must
            // still see from the blocks it is handed.
            if (index == 3) {
                bytes[0] = 'M';
                bytes[1] = 'Z';
            } else if (size > 0) {
                bytes[0] = static_cast<char>(bytes[0] ^ index);
            }
            const std::string name = "f" + std::to_string(index++);
            paths.push_back(dir.writeFile(name, bytes));
        }
        return paths;
    }

    // Hashes every path on this thread alone, then through a worker that
    // read them all ahead; both give the outcomes and the progress calls.
    void hashBothWays(const std::vector<std::string>& paths, InputFileSource& files,
                      std::vector<Outcome>& alone, std::vector<Outcome>& ahead,
                      std::vector<ProgressCall>& aloneCalls,
                      std::vector<ProgressCall>& aheadCalls) {
        RecordingEngine single(platformCryptoService(), files);
        for (const std::string& path : paths) {
            FileItem item{};
            single.hashFile(path.c_str(), single.stop, item);
            alone.push_back(outcomeOf(single, item));
        }
        aloneCalls = single.calls;

        RecordingEngine split(platformCryptoService(), files);
        ReadAhead reader(platformCryptoService(), files);
        ASSERT_TRUE(reader.running());
        for (const std::string& path : paths) {
            reader.queue(path);
        }
        for (const std::string& path : paths) {
            FileItem item{};
            split.hashReadAhead(path.c_str(), split.stop, item, reader);
            ahead.push_back(outcomeOf(split, item));
        }
        aheadCalls = split.calls;
    }

    TempDir dir;
};

TEST_F(ReadAheadTest, GivesTheDigestsAndProgressCallsOfAPassAlone) {
    const std::vector<std::string> paths = writeFiles();
    std::vector<Outcome> alone, ahead;
    std::vector<ProgressCall> aloneCalls, aheadCalls;
    hashBothWays(paths, platformInputFiles(), alone, ahead, aloneCalls, aheadCalls);
    EXPECT_EQ(ahead, alone);
    EXPECT_EQ(aheadCalls, aloneCalls);
    // Not vacuous: every file hashed, one call per read.
    for (const Outcome& outcome : alone) {
        EXPECT_TRUE(outcome.md5Ok != 0 && outcome.sha1Ok != 0 && !outcome.failed);
    }
    EXPECT_TRUE(alone[3].mayBeExecutable);
    EXPECT_EQ(aloneCalls.size(), 1 + 2 + 2 + 2 + 3 + 17 + 17 + 18 + 258u);
}

// The worker reads and fails on its own thread; the caller must still learn
// the failure at the same block, with the worker's error code, and never
// take digests of the part read.
TEST_F(ReadAheadTest, FailuresArriveAtTheSameReadWithTheirCode) {
    const std::vector<std::string> paths = writeFiles();
    struct Case {
        const char* name;
        size_t file;
        int failAtRead;
    };
    const Case cases[] = {
        {"first read", 2, 1},
        {"last read of a slot", 7, 16},
        {"first read of the next slot", 7, 17},
        {"final empty read", 4, 3},
        {"deep in a large file", 8, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingInputFiles files;
        files.path = paths[c.file];
        files.failAtRead = c.failAtRead;
        files.errorCode = 1117;
        std::vector<Outcome> alone, ahead;
        std::vector<ProgressCall> aloneCalls, aheadCalls;
        hashBothWays(paths, files, alone, ahead, aloneCalls, aheadCalls);
        EXPECT_EQ(ahead, alone);
        EXPECT_EQ(aheadCalls, aloneCalls);
        EXPECT_TRUE(alone[c.file].failed);
        EXPECT_EQ(alone[c.file].failure, 1117u);
        EXPECT_EQ(alone[c.file].md5Ok, 0);
        for (size_t other = 0; other < paths.size(); ++other) {
            EXPECT_EQ(alone[other].failed, other == c.file);
        }
    }
}

TEST_F(ReadAheadTest, FileThatCannotBeOpenedFailsWithTheWorkersCode) {
    std::vector<std::string> paths = writeFiles();
    paths.insert(paths.begin() + 2, dir.path("missing-file"));
    std::vector<Outcome> alone, ahead;
    std::vector<ProgressCall> aloneCalls, aheadCalls;
    hashBothWays(paths, platformInputFiles(), alone, ahead, aloneCalls, aheadCalls);
    EXPECT_EQ(ahead, alone);
    EXPECT_EQ(aheadCalls, aloneCalls);
    EXPECT_TRUE(alone[2].failed);
    EXPECT_NE(alone[2].failure, 0u);
}

// A file the caller finds it need not hash is passed over whole, however
// many slots it filled, and the next file is still the next one.
TEST_F(ReadAheadTest, SkippedFilesLeaveTheOthersInStep) {
    const std::vector<std::string> paths = writeFiles();
    ReadAhead reader(platformCryptoService(), platformInputFiles());
    ASSERT_TRUE(reader.running());
    for (const std::string& path : paths) {
        reader.queue(path);
    }
    HashEngine single;
    HashEngine split;
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        if (i % 2 == 0) {
            reader.skipFile();
            continue;
        }
        FileItem expected{};
        single.hashFile(paths[i].c_str(), 0, expected);
        FileItem item{};
        split.hashReadAhead(paths[i].c_str(), 0, item, reader);
        EXPECT_EQ(outcomeOf(split, item), outcomeOf(single, expected));
    }
}

// Stop in the first block of a file far larger than the worker may hold:
// the pass ends at once, gives no digests, and the worker, blocked on a full
// ring, is joined when the reader goes.
TEST_F(ReadAheadTest, StopEndsThePassAndTheWorkerIsJoined) {
    const std::string big =
        dir.writeFile("big", std::string(4 * ReadAhead::kSlots * kSlotBytes, 'b'));
    const std::string after = dir.writeFile("after", "after");
    RecordingEngine engine;
    engine.stopAtCall = 1;
    {
        ReadAhead reader(platformCryptoService(), platformInputFiles());
        ASSERT_TRUE(reader.running());
        reader.queue(big);
        reader.queue(after);
        FileItem item{};
        engine.hashReadAhead(big.c_str(), engine.stop, item, reader);
        EXPECT_EQ(item.md5Ok, 0);
        EXPECT_EQ(item.sha1Ok, 0);
        EXPECT_FALSE(engine.lastFailed());
    }
    EXPECT_EQ(engine.calls.size(), 1u);
}

// Many hand-overs, each side delayed at random: the schedule must never
// change what the caller gets.
TEST_F(ReadAheadTest, RandomDelaysAtEachHandOverChangeNothing) {
    const std::vector<std::string> paths = writeFiles();
    std::vector<Outcome> alone, ahead;
    std::vector<ProgressCall> aloneCalls, aheadCalls;
    ReadAhead::onHandOver = [] {
        thread_local std::minstd_rand random(
            std::hash<std::thread::id>()(std::this_thread::get_id()));
        const unsigned wait = random() % 8;
        if (wait < 3) {
            std::this_thread::sleep_for(std::chrono::microseconds(wait * 40));
        } else if (wait == 3) {
            std::this_thread::yield();
        }
    };
    for (int round = 0; round < 5; ++round) {
        alone.clear();
        ahead.clear();
        hashBothWays(paths, platformInputFiles(), alone, ahead, aloneCalls, aheadCalls);
        ASSERT_EQ(ahead, alone);
        ASSERT_EQ(aheadCalls, aloneCalls);
    }
}

// Fails createHash for one algorithm, or hashData from a given call on, on
// either thread.
class FlakyCrypto : public CryptoService {
public:
    uint32_t acquireContext(CryptContext& context) override { return real.acquireContext(context); }
    void releaseContext(CryptContext context) override { real.releaseContext(context); }
    HashObject createHash(CryptContext context, HashAlgorithm algorithm) override {
        if (algorithm == noObjectFor) {
            setLastErrorCode(8);
            return 0;
        }
        return real.createHash(context, algorithm);
    }
    bool hashData(HashObject hash, const uint8_t* data, uint32_t length) override {
        const bool ok = real.hashData(hash, data, length);
        return ++updates == failUpdate ? false : ok;
    }
    bool getHashValue(HashObject hash, uint8_t* value, uint32_t length) override {
        return real.getHashValue(hash, value, length);
    }
    void destroyHash(HashObject hash) override { real.destroyHash(hash); }

    CryptoService& real = platformCryptoService();
    HashAlgorithm noObjectFor = static_cast<HashAlgorithm>(0);
    std::atomic<int> updates{0};
    int failUpdate = 0;
};

// When either thread has no hash object the file is hashed as it would be
// alone, so the missing digest fails the same way and the other is kept.
TEST_F(ReadAheadTest, MissingHashObjectFallsBackToThePassAlone) {
    const std::vector<std::string> paths = writeFiles();
    for (const HashAlgorithm missing : {HashAlgorithm::md5, HashAlgorithm::sha1}) {
        SCOPED_TRACE(static_cast<uint32_t>(missing));
        FlakyCrypto crypto;
        crypto.noObjectFor = missing;
        HashEngine single(crypto);
        HashEngine split(crypto);
        ReadAhead reader(crypto, platformInputFiles());
        ASSERT_TRUE(reader.running());
        for (const std::string& path : paths) {
            reader.queue(path);
        }
        for (const std::string& path : paths) {
            FileItem expected{};
            single.hashFile(path.c_str(), 0, expected);
            FileItem item{};
            split.hashReadAhead(path.c_str(), 0, item, reader);
            EXPECT_EQ(outcomeOf(split, item), outcomeOf(single, expected));
            EXPECT_EQ(item.md5Ok != 0, missing != HashAlgorithm::md5);
            EXPECT_EQ(item.sha1Ok != 0, missing != HashAlgorithm::sha1);
        }
    }
}

// A digest that missed a block because an update failed is no digest of
// the file, on either path.
TEST_F(ReadAheadTest, FailedUpdateLeavesItsDigestUnset) {
    const std::string path = dir.writeFile("three-blocks", std::string(3 * kBlock, 'x'));
    for (const bool readAhead : {false, true}) {
        SCOPED_TRACE(readAhead ? "read ahead" : "alone");
        FlakyCrypto crypto;
        // Alone, and on the worker, which hashes a file this small whole,
        // the second update is the first block's SHA1: one of the two
        // digests misses a block, and only that one.
        crypto.failUpdate = 2;
        HashEngine engine(crypto);
        FileItem item{};
        if (readAhead) {
            ReadAhead reader(crypto, platformInputFiles());
            ASSERT_TRUE(reader.running());
            reader.queue(path);
            engine.hashReadAhead(path.c_str(), 0, item, reader);
        } else {
            engine.hashFile(path.c_str(), 0, item);
        }
        EXPECT_FALSE(item.md5Ok != 0 && item.sha1Ok != 0);
        EXPECT_TRUE(item.md5Ok != 0 || item.sha1Ok != 0);
        EXPECT_EQ(crypto.updates.load(), 6);
    }
}

}  // namespace
