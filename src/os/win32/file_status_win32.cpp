/*
 * Fills FileStatus with the creation time, last-write time and size. It reads them either from an
 * open handle or by opening a path only long enough to read them. Times are kept as raw 64-bit
 * FILETIME counts.
 */
#include "os/file_status.h"

#include <windows.h>

#include "os/win32/file_status_win32.h"
#include "os/win32/scoped_handle_win32.h"

namespace {

uint64_t asUint64(const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

bool readHandleStatus(HANDLE file, FileStatus& status) {
    // Zeroed first so that a failed read leaves no stale values.
    status = FileStatus{};
    FILETIME created = {};
    FILETIME accessed = {};
    FILETIME modified = {};
    const bool timesRead = GetFileTime(file, &created, &accessed, &modified) != FALSE;
    if (timesRead) {
        status.created = asUint64(created);
        status.modified = asUint64(modified);
    }
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    // A low word of all ones is also a real size: a file of 0xFFFFFFFF bytes returns that low word
    // with the last error NO_ERROR.
    const bool sizeRead = low != INVALID_FILE_SIZE || GetLastError() == NO_ERROR;
    if (sizeRead) {
        status.size = (static_cast<uint64_t>(high) << 32) | low;
    }
    return timesRead && sizeRead;
}

bool readFileStatus(const char* path, FileStatus& status) {
    status = FileStatus{};
    // Backup semantics let a folder open too; only the metadata is read.
    const ScopedHandle handle(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                          nullptr));
    if (!handle.valid()) {
        return false;
    }
    // Success means only that the path opened; fields that could not be read stay zero.
    readHandleStatus(handle.get(), status);
    return true;
}
