/*
 * Converts statx times into file times counted in 100-nanosecond ticks from 1601. It fills a
 * FileStatus with the creation time, modification time and size of a path.
 */
#include "os/file_status.h"

#include "os/posix/statx_status.h"

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifference = 11644473600;

// Times before 1601 give 0. Example: 1 second and 500 ns after 1970 give (1 + 11644473600) * 10^7
// + 5 = 116444736010000005.
uint64_t toFileTime(int64_t seconds, uint32_t nanoseconds) {
    if (seconds < -kEpochDifference) {
        return 0;
    }
    return static_cast<uint64_t>(seconds + kEpochDifference) * 10000000u + nanoseconds / 100;
}

}  // namespace

FileStatus statusFromStatx(const struct statx& info) {
    FileStatus status{};
    // Many file systems keep no birth time; the creation cell then says so.
    if ((info.stx_mask & STATX_BTIME) != 0) {
        status.created = toFileTime(info.stx_btime.tv_sec, info.stx_btime.tv_nsec);
    }
    status.modified = toFileTime(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    status.size = info.stx_size;
    return status;
}

bool readFileStatus(const char* path, FileStatus& status) {
    status = FileStatus{};
    struct statx info;
    // Flags 0 follow a symbolic link, and the status was reset first, so a failure leaves every
    // field zero.
    if (statx(AT_FDCWD, path, 0, kStatusMask, &info) != 0) {
        return false;
    }
    status = statusFromStatx(info);
    return true;
}
