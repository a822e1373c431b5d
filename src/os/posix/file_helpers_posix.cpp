/*
 * Wraps POSIX descriptors as file handles. Both opening functions go through one helper that
 * accepts only regular files. writeText loops until the whole string is written. closeFile keeps
 * errno, so a caller can still read an earlier failure after cleanup.
 */
#include "os/file_helpers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens without waiting for a FIFO's other end and keeps only regular files,
// as Windows refuses folders; the descriptor then blocks as usual.
FileHandle openRegular(const char* path, int flags) {
    const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return INVALID_FILE_HANDLE;
    }
    struct stat status;
    int code = 0;
    if (fstat(fd, &status) != 0) {
        code = errno;
    } else if (!S_ISREG(status.st_mode)) {
        // A folder reports EISDIR and any other kind EINVAL; errno is set after close so that
        // close cannot overwrite it.
        code = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    }
    if (code != 0) {
        ::close(fd);
        errno = code;
        return INVALID_FILE_HANDLE;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

FileHandle openForRead(const char* path) {
    return openRegular(path, O_RDONLY);
}

FileHandle createForWrite(const char* path) {
    // Creates the file or empties an existing one, with mode 0666 narrowed by the process umask.
    return openRegular(path, O_WRONLY | O_CREAT | O_TRUNC);
}

bool writeText(FileHandle file, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop advances by what was written; EINTR
        // retries without progress.
        const ssize_t written = ::write(static_cast<int>(file), text, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

void closeFile(FileHandle file) {
    if (file != INVALID_FILE_HANDLE) {
        const int code = errno;
        ::close(static_cast<int>(file));
        errno = code;
    }
}
