#include "os/input_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool InputFile::open(const char* path) {
    close();
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer; the
    // file type is checked before anything is read.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    handle = fd;
    return true;
}

uint64_t InputFile::size() const {
    struct stat status;
    if (fstat(static_cast<int>(handle), &status) != 0) {
        return 0;
    }
    return static_cast<uint64_t>(status.st_size);
}

bool InputFile::read(void* buffer, uint32_t capacity, uint32_t& bytesRead) {
    // A regular file gives short reads only at its end or when a signal
    // interrupts; keep filling so blocks are whole as on Windows.
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < capacity) {
        const ssize_t got = ::read(static_cast<int>(handle), bytes + done, capacity - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            bytesRead = 0;
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    bytesRead = done;
    return true;
}

void InputFile::close() {
    if (handle != kClosed) {
        ::close(static_cast<int>(handle));
        handle = kClosed;
    }
}
