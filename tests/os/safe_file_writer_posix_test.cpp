#include "os/safe_file_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

bool writeFile(const char* path, const std::string& text) {
    SafeFileWriter writer;
    return writer.open(path) && writer.write(text.data(), text.size()) && writer.commit();
}

mode_t modeOf(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The replacement has the old file's permissions; a new file those any new
// file gets under the umask (never the temporary file's private 0600).
TEST(SafeFileWriterPosixTest, PermissionsAreTheOldFilesOrTheUmasks) {
    TempDir dir;
    const std::string kept = dir.writeFile("kept.txt", "old");
    ASSERT_EQ(chmod(kept.c_str(), 0640), 0);
    ASSERT_TRUE(writeFile(kept.c_str(), "new"));
    EXPECT_EQ(modeOf(kept), 0640u);

    const mode_t previous = umask(027);
    const std::string fresh = dir.path("fresh.txt");
    const bool written = writeFile(fresh.c_str(), "new");
    umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(fresh), 0640u);
}

// A link to a report stays a link, and the file it points to gets the report.
TEST(SafeFileWriterPosixTest, SymbolicLinkKeepsPointingAtTheNewContents) {
    TempDir dir;
    const std::string real = dir.writeFile("real.txt", "old");
    const std::string link = dir.path("link.txt");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(writeFile(link.c_str(), "new"));
    struct stat status;
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(readFileBytes(real), "new");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

// Devices and pipes cannot be replaced: they are written directly. A failing
// one fails the write that reaches it, or the commit that writes what was
// gathered.
TEST(SafeFileWriterPosixTest, DevicesAreWrittenDirectly) {
    EXPECT_TRUE(writeFile("/dev/null", "discarded"));
    SafeFileWriter gathered;
    ASSERT_TRUE(gathered.open("/dev/full"));
    EXPECT_TRUE(gathered.write("x", 1));
    errno = 0;
    EXPECT_FALSE(gathered.commit());
    EXPECT_EQ(errno, ENOSPC);

    SafeFileWriter large;
    ASSERT_TRUE(large.open("/dev/full"));
    const std::string rows(1 << 20, 'x');
    errno = 0;
    EXPECT_FALSE(large.write(rows.data(), rows.size()));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_FALSE(large.commit());
}

TEST(SafeFileWriterPosixTest, PipeIsWrittenDirectly) {
    TempDir dir;
    const std::string fifo = dir.path("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(writeFile(fifo.c_str(), "through the pipe"));
    char buffer[64] = "";
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "through the pipe");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe"});
}

TEST(SafeFileWriterPosixTest, DashIsStandardOutput) {
    EXPECT_TRUE(SafeFileWriter::namesStandardOutput("-"));
    EXPECT_FALSE(SafeFileWriter::namesStandardOutput("-x"));
    testing::internal::CaptureStdout();
    const bool written = writeFile("-", "to standard output\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to standard output\n");
    EXPECT_TRUE(written);
    // Standard output stays open for whatever comes after.
    EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
}

}  // namespace
