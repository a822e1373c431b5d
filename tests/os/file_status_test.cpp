#include "os/file_status.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "os/input_file.h"
#include "support/temp_dir.h"

namespace {

uint64_t fileTimeNow() {
    return (static_cast<uint64_t>(std::time(nullptr)) + 11644473600ull) * 10000000ull;
}

TEST(FileStatusTest, ReadsSizeAndTimesOfFilesAndFolders) {
    TempDir dir;
    const uint64_t before = fileTimeNow();
    const std::string file = dir.writeFile("five.bin", "12345");
    const std::string folder = dir.makeDir("sub");
    const uint64_t slack = 120ull * 10000000;  // clocks of file systems are coarse

    FileStatus status;
    ASSERT_TRUE(readFileStatus(file.c_str(), status));
    EXPECT_EQ(status.size, 5u);
    EXPECT_GE(status.modified + slack, before);
    EXPECT_LE(status.modified, fileTimeNow() + slack);
    // The creation time is either unknown or as recent as the file.
    if (status.created != 0) {
        EXPECT_GE(status.created + slack, before);
    }

    ASSERT_TRUE(readFileStatus(folder.c_str(), status));
    EXPECT_GE(status.modified + slack, before);
}

// The load records what an open file tells instead of asking by path again;
// the two must agree.
TEST(FileStatusTest, AnOpenFileTellsWhatItsPathTells) {
    TempDir dir;
    const std::string file = dir.writeFile("seven.bin", "1234567");
    FileStatus byPath;
    ASSERT_TRUE(readFileStatus(file.c_str(), byPath));

    InputFile input;
    FileStatus opened = {1, 2, 3};
    EXPECT_FALSE(input.openedStatus(opened));
    EXPECT_EQ(opened.size, 0u);
    ASSERT_TRUE(input.open(file.c_str()));
    ASSERT_TRUE(input.openedStatus(opened));
    EXPECT_EQ(opened.created, byPath.created);
    EXPECT_EQ(opened.modified, byPath.modified);
    EXPECT_EQ(opened.size, 7u);
    input.close();
}

TEST(FileStatusTest, MissingFileGivesZeros) {
    TempDir dir;
    FileStatus status = {1, 2, 3};
    EXPECT_FALSE(readFileStatus(dir.path("missing").c_str(), status));
    EXPECT_EQ(status.created, 0u);
    EXPECT_EQ(status.modified, 0u);
    EXPECT_EQ(status.size, 0u);
}

}  // namespace
