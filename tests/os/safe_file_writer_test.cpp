#include "os/safe_file_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/system_error.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// A writer whose `failAt`-th write fails as a full disk would, with the last
// error code set to 5.
class FailingWriter : public SafeFileWriter {
public:
    // With a buffer of 0 every write reaches the disk on its own.
    explicit FailingWriter(int failAt, size_t buffer = 0) : failAt(failAt) { bufferSize = buffer; }
    int writes = 0;

protected:
    bool writeBytes(FileHandle file, const char* data, size_t size) override {
        if (++writes == failAt) {
            // Half of it reaches the disk first, as a short write would.
            SafeFileWriter::writeBytes(file, data, size / 2);
            setLastErrorCode(5);
            return false;
        }
        return SafeFileWriter::writeBytes(file, data, size);
    }

private:
    int failAt;
};

bool writeAll(SafeFileWriter& writer, const std::vector<std::string>& pieces) {
    for (const std::string& piece : pieces) {
        if (!writer.write(piece.data(), piece.size())) {
            return false;
        }
    }
    return true;
}

TEST(SafeFileWriterTest, CommitReplacesTheFileWithExactlyWhatWasWritten) {
    TempDir dir;
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed);
        const std::string path = dir.path("report.txt");
        if (existed) {
            dir.writeFile("report.txt", std::string(5000, 'o'));
        }
        SafeFileWriter writer;
        ASSERT_TRUE(writer.open(path.c_str()));
        ASSERT_TRUE(writeAll(writer, {"first\r\n", "", "second\r\n"}));
        ASSERT_TRUE(writer.commit());
        EXPECT_EQ(readFileBytes(path), "first\r\nsecond\r\n");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"report.txt"});
    }
}

// Whatever step fails, the file that was there stays byte for byte, nothing
// else is left in the folder, and the failure's code survives the clean-up.
TEST(SafeFileWriterTest, AnyFailureKeepsTheOldFileAndRemovesTheNewOne) {
    TempDir dir;
    const std::string old = "the previous report\r\n";
    const std::string path = dir.writeFile("report.txt", old);
    struct Case {
        const char* name;
        int failAt;  // 0: no write fails
        size_t buffer;
        bool accepted;  // every write() said yes; only commit can tell
        bool discard;
    };
    const Case cases[] = {
        {"first write", 1, 0, false, false},
        {"middle write", 2, 0, false, false},
        {"last write", 3, 0, false, false},
        {"given up", 0, 0, true, true},
        // "a" and "bb" gathered, written when "ccc" does not fit; "ccc"
        // waits for the commit.
        {"gathered write", 1, 4, false, false},
        {"write at commit", 2, 4, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FailingWriter writer(test.failAt, test.buffer);
        ASSERT_TRUE(writer.open(path.c_str()));
        const bool written = writeAll(writer, {"a", "bb", "ccc"});
        EXPECT_EQ(written, test.accepted);
        if (test.discard) {
            setLastErrorCode(5);
            writer.discard();
        } else {
            // A caller that ignored the failed write still cannot commit it.
            EXPECT_FALSE(writer.commit());
        }
        EXPECT_EQ(lastErrorCode(), 5u);
        EXPECT_EQ(readFileBytes(path), old);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"report.txt"});
    }
}

// Rows come a few bytes at a time; the disk sees them in a few large writes,
// in order, and a piece larger than the buffer goes straight through.
TEST(SafeFileWriterTest, SmallWritesAreGatheredInOrder) {
    TempDir dir;
    const std::string path = dir.path("report.txt");
    FailingWriter writer(0, 64);
    ASSERT_TRUE(writer.open(path.c_str()));
    std::string expected;
    for (int i = 0; i < 100; ++i) {
        const std::string row = "row " + std::to_string(i) + "\r\n";
        ASSERT_TRUE(writer.write(row.data(), row.size()));
        expected += row;
    }
    const std::string large(200, 'L');
    ASSERT_TRUE(writer.write(large.data(), large.size()));
    expected += large;
    ASSERT_TRUE(writer.write("end", 3));
    expected += "end";
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readFileBytes(path), expected);
    EXPECT_LT(writer.writes, 30);
    EXPECT_GT(writer.writes, 10);
}

TEST(SafeFileWriterTest, WriterDroppedWithoutCommitLeavesNothing) {
    TempDir dir;
    {
        SafeFileWriter writer;
        ASSERT_TRUE(writer.open(dir.path("new.txt").c_str()));
        ASSERT_TRUE(writer.write("x", 1));
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

TEST(SafeFileWriterTest, TargetThatCannotBeWrittenFailsAtOpen) {
    TempDir dir;
    const std::string folder = dir.makeDir("folder");
    const char separator = dir.path("x").end()[-2];
    const std::string inMissing = dir.path("missing") + separator + "report.txt";
    for (const std::string& path : {folder, inMissing}) {
        SCOPED_TRACE(path);
        SafeFileWriter writer;
        setLastErrorCode(0);
        EXPECT_FALSE(writer.open(path.c_str()));
        EXPECT_NE(lastErrorCode(), 0u);
        EXPECT_FALSE(writer.write("x", 1));
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder"});
}

}  // namespace
