/*
 * Checks the file helpers inside a temporary folder. createForWrite truncates or creates a file,
 * writeText writes strings without their terminator, openForRead opens only existing files, and
 * closeFile releases a handle. A failed open returns INVALID_FILE_HANDLE and leaves its reason in
 * lastErrorCode. The tests reset that code to 0 before each call, so a nonzero value can only come
 * from that call. Closing a handle, even an invalid one, must leave the code unchanged.
 */
#include "os/file_helpers.h"
#include "os/system_error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

// Reads the whole file in binary mode, so "\r\n" comes back exactly as it was written, with no
// line-end translation.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FileHelpersTest, CreateForWriteTruncatesAndWriteTextWritesNoTerminator) {
    TempDir dir;
    const std::string path = dir.writeFile("report.txt", "an older and longer report");
    const FileHandle file = createForWrite(path.c_str());
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    EXPECT_TRUE(writeText(file, "line\r\n"));
    // An empty string still counts as a successful write and adds nothing to the file.
    EXPECT_TRUE(writeText(file, ""));
    EXPECT_TRUE(writeText(file, "end"));
    closeFile(file);
    EXPECT_EQ(contentOf(path), std::string("line\r\nend"));
}

TEST(FileHelpersTest, CreateForWriteMakesANewFile) {
    TempDir dir;
    const std::string path = dir.path("new.txt");
    const FileHandle file = createForWrite(path.c_str());
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    closeFile(file);
    EXPECT_EQ(contentOf(path), "");
}

TEST(FileHelpersTest, OpenForReadReadsAnExistingFileOnly) {
    TempDir dir;
    const std::string path = dir.writeFile("in.txt", "x");
    const FileHandle file = openForRead(path.c_str());
    EXPECT_NE(file, INVALID_FILE_HANDLE);
    // A handle opened for reading takes no writes.
    EXPECT_FALSE(writeText(file, "y"));
    closeFile(file);
    EXPECT_EQ(contentOf(path), "x");
}

TEST(FileHelpersTest, FailuresLeaveTheReasonInTheLastErrorCode) {
    TempDir dir;
    // 2 is "file not found" on both platforms.
    setLastErrorCode(0);
    EXPECT_EQ(openForRead(dir.path("missing.txt").c_str()), INVALID_FILE_HANDLE);
    EXPECT_EQ(lastErrorCode(), 2u);

    setLastErrorCode(0);
    // Only a nonzero code is required here, not a particular value.
    EXPECT_EQ(createForWrite(dir.path("no-such-folder/out.txt").c_str()), INVALID_FILE_HANDLE);
    EXPECT_NE(lastErrorCode(), 0u);

    setLastErrorCode(0);
    // An empty file name inside the folder must fail both for reading and for writing.
    EXPECT_EQ(openForRead(dir.path("").c_str()), INVALID_FILE_HANDLE);
    EXPECT_NE(lastErrorCode(), 0u);
    setLastErrorCode(0);
    EXPECT_EQ(createForWrite(dir.path("").c_str()), INVALID_FILE_HANDLE);
    EXPECT_NE(lastErrorCode(), 0u);
}

TEST(FileHelpersTest, CloseKeepsTheLastErrorCode) {
    TempDir dir;
    const FileHandle file = openForRead(dir.writeFile("in.txt", "x").c_str());
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    // This nonzero marker code must survive both closes, including the close of
    // INVALID_FILE_HANDLE.
    setLastErrorCode(5);
    closeFile(file);
    EXPECT_EQ(lastErrorCode(), 5u);
    closeFile(INVALID_FILE_HANDLE);
    EXPECT_EQ(lastErrorCode(), 5u);
}

}  // namespace
