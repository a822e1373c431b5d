// What only the POSIX build meets: special files and permissions.
#include "hashing/hash_engine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

const uint32_t kUntouched = 0x5A5A5A5Au;

// A file the engine must refuse without reading: it counts as unopenable.
void expectRefused(const std::string& path) {
    SCOPED_TRACE(path);
    HashEngine engine;
    FileItem item{};
    item.crc32 = kUntouched;
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_EQ(item.crc32, kUntouched);
}

// The kernel's view of this process's memory is a regular file whose reads
// fail (nothing is mapped at its start): a real read error, not a digest of
// nothing.
TEST(HashEnginePosixTest, ReadErrorOfARealFileGivesNoDigest) {
    HashEngine engine;
    FileItem item{};
    const int32_t stop = 0;
    engine.hashFile("/proc/self/mem", stop, item);
    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_TRUE(engine.lastFailed());
    EXPECT_EQ(engine.lastFailure(), static_cast<uint32_t>(EIO));
}

TEST(HashEnginePosixTest, SpecialFilesAreRefusedWithoutBlocking) {
    TempDir dir;
    // A FIFO with no writer would block an ordinary open forever.
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    expectRefused(fifo);

    // A socket cannot be opened at all; /dev/zero would never end.
    const std::string socketPath = dir.path("socket");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    expectRefused(socketPath);
    close(fd);

    expectRefused("/dev/zero");
    expectRefused("/dev/null");
}

TEST(HashEnginePosixTest, UnreadableFileIsRefused) {
    TempDir dir;
    const std::string path = dir.writeFile("secret", "abc");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // Root reads anything, so the check runs in a child that gives up root.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(3);
        }
        HashEngine engine;
        FileItem item{};
        item.crc32 = kUntouched;
        const int32_t stop = 0;
        engine.hashFile(path.c_str(), stop, item);
        _exit(item.md5Ok == 0 && item.sha1Ok == 0 && item.crc32 == kUntouched ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
