/*
 * Thin wrappers that open, write and close files through FileHandle, an integer form of the
 * Windows handle converted by asHandle and fromHandle. Callers test an open's result against
 * INVALID_FILE_HANDLE.
 */
#include "os/file_helpers.h"

#include <cstring>

#include <windows.h>

namespace {
HANDLE asHandle(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}
FileHandle fromHandle(HANDLE handle) {
    return reinterpret_cast<FileHandle>(handle);
}
}  // namespace

FileHandle openForRead(const char* path) {
    // Other programs may keep reading and writing the file while it is open here.
    return fromHandle(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHandle createForWrite(const char* path) {
    // CREATE_ALWAYS empties an existing file. Readers may share it; writers may not.
    return fromHandle(CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool writeText(FileHandle file, const char* text) {
    const DWORD length = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    if (!WriteFile(asHandle(file), text, length, &written, nullptr)) {
        return false;
    }
    // WriteFile can report success after a short write. That case is turned into a disk-full
    // error, so callers that read the last error see a cause.
    if (written != length) {
        SetLastError(ERROR_HANDLE_DISK_FULL);
        return false;
    }
    return true;
}

void closeFile(FileHandle file) {
    if (file != INVALID_FILE_HANDLE) {
        // CloseHandle may change the last error, so the code of the failure that led to the close
        // is put back for the caller.
        const DWORD code = GetLastError();
        CloseHandle(asHandle(file));
        SetLastError(code);
    }
}
