#include "os/safe_file_writer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a step that may change errno without losing the code a caller reports.
class KeepErrno {
public:
    KeepErrno() : code(errno) {}
    ~KeepErrno() { errno = code; }

private:
    int code;
};

// Whether the file is the one standard output already writes to (as with
// /dev/stdout, or a report named like the file the shell redirects into).
// Writing through that descriptor keeps the shell's append mode and position.
bool isStandardOutput(const struct stat& status) {
    struct stat output;
    return fstat(STDOUT_FILENO, &output) == 0 && output.st_dev == status.st_dev &&
           output.st_ino == status.st_ino;
}

// The file a name finally stands for: a symbolic link stays a link to the
// new contents rather than being replaced by a file of its own.
std::string resolvedTarget(const char* path) {
    struct stat link;
    if (lstat(path, &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    if (realpath(path, resolved) == nullptr) {
        return path;
    }
    return resolved;
}

// A hidden name in the target's folder: the rename that replaces the target
// only works within one file system.
std::string temporaryPattern(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    return folder + ".crumblewick-XXXXXX";
}

mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    discard();
}

bool SafeFileWriter::namesStandardOutput(const char* path) {
    return std::strcmp(path, "-") == 0;
}

bool SafeFileWriter::open(const char* path) {
    discard();
    failed = false;
    ownsFile = true;
    temporary.clear();
    target = path;
    if (namesStandardOutput(path)) {
        file = STDOUT_FILENO;
        ownsFile = false;
        return true;
    }
    struct stat status;
    const bool exists = ::stat(path, &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && isStandardOutput(status)) {
        file = STDOUT_FILENO;
        ownsFile = false;
        return true;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or pipe cannot be replaced, and holds nothing to lose.
        const int fd = ::open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        file = fd;
        return true;
    }
    target = resolvedTarget(path);
    std::string name = temporaryPattern(target);
    const int fd = mkostemp(&name[0], O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The new file looks like the old one, or like any new file would.
    if (exists) {
        // Without the right to hand it over, the file stays the writer's.
        [[maybe_unused]] const bool handedOver = fchown(fd, status.st_uid, status.st_gid) == 0;
        fchmod(fd, status.st_mode & 07777);
    } else {
        fchmod(fd, newFileMode());
    }
    file = fd;
    temporary = name;
    return true;
}

bool SafeFileWriter::writeBytes(FileHandle handle, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(static_cast<int>(handle), data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (file == INVALID_FILE_HANDLE) {
        errno = EBADF;
        return false;
    }
    if (!writePending()) {
        discard();
        return false;
    }
    const int fd = static_cast<int>(file);
    if (temporary.empty()) {
        file = INVALID_FILE_HANDLE;
        return !ownsFile || ::close(fd) == 0;
    }
    // On disk before it takes the old file's name, so a crash leaves one of
    // the two whole.
    bool done = fsync(fd) == 0;
    if (::close(fd) != 0) {
        done = false;
    }
    file = INVALID_FILE_HANDLE;
    if (done && std::rename(temporary.c_str(), target.c_str()) == 0) {
        temporary.clear();
        return true;
    }
    discard();
    return false;
}

void SafeFileWriter::discard() {
    pending.clear();
    KeepErrno keep;
    if (file != INVALID_FILE_HANDLE && ownsFile) {
        ::close(static_cast<int>(file));
    }
    file = INVALID_FILE_HANDLE;
    if (!temporary.empty()) {
        unlink(temporary.c_str());
        temporary.clear();
    }
}
