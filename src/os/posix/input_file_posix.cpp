#include "os/input_file.h"

#include <cerrno>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/posix/statx_status.h"

namespace {

// Large enough that the system call per read costs next to nothing beside
// the hashing; small files get a chunk of their own size.
constexpr uint64_t kLargestChunk = 256 * 1024;

}  // namespace

bool InputFile::open(const char* path) {
    close();
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer; the
    // file type is checked before anything is read.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The times and size come with the type check, which spares a later
    // look-up by name of each file hashed.
    struct statx info;
    if (statx(fd, "", AT_EMPTY_PATH, kStatusMask, &info) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    if (!S_ISREG(info.stx_mode)) {
        ::close(fd);
        return false;
    }
    handle = fd;
    opened = statusFromStatx(info);
    openedSize = info.stx_size;
    // Read-ahead advice pays only for files read in more than a chunk.
    if (openedSize > kLargestChunk) {
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
    return true;
}

// Taken by the fstat that checked the file type, which saves a system call
// per file when many small files are hashed.
uint64_t InputFile::size() const {
    return openedSize;
}

bool InputFile::openedStatus(FileStatus& status) const {
    status = isOpen() ? opened : FileStatus{};
    return isOpen();
}

bool InputFile::readBlock(uint32_t capacity, const uint8_t*& data, uint32_t& length) {
    if (chunkStart == chunkEnd) {
        if (chunkSize == 0) {
            const uint64_t wanted = openedSize;
            const uint64_t size =
                wanted < capacity ? capacity : (wanted > kLargestChunk ? kLargestChunk : wanted);
            // A chunk left from the last file opened serves when it is large
            // enough, which spares an allocation per file of a walk.
            if (chunkCapacity < size) {
                // Left uninitialised: every byte handed out was read into it first.
                chunk.reset(new (std::nothrow) uint8_t[size]);
                chunkCapacity = chunk ? static_cast<uint32_t>(size) : 0;
                if (!chunk) {
                    errno = ENOMEM;
                    length = 0;
                    return false;
                }
            }
            chunkSize = static_cast<uint32_t>(size);
        }
        chunkStart = 0;
        chunkEnd = 0;
        // A regular file gives a short read only at its end (or when a signal
        // interrupts, which EINTR retries): one short read ends the filling,
        // and the next one finds the end without reading to it twice.
        bool shortRead = false;
        while (chunkEnd < chunkSize && !shortRead) {
            const ssize_t got =
                ::read(static_cast<int>(handle), chunk.get() + chunkEnd, chunkSize - chunkEnd);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (chunkEnd > 0) {
                    break;  // hand out what was read; the failure comes back next time
                }
                length = 0;
                return false;
            }
            if (got == 0) {
                break;
            }
            shortRead = static_cast<size_t>(got) < chunkSize - chunkEnd;
            chunkEnd += static_cast<uint32_t>(got);
        }
    }
    const uint32_t available = chunkEnd - chunkStart;
    length = available < capacity ? available : capacity;
    data = chunk.get() + chunkStart;
    chunkStart += length;
    return true;
}

void InputFile::close() {
    if (handle != kClosed) {
        ::close(static_cast<int>(handle));
        handle = kClosed;
    }
    chunkSize = 0;
    chunkStart = 0;
    chunkEnd = 0;
}

InputFileSource& platformInputFiles() {
    static InputFileSource files;
    return files;
}
