/*
 * Reads a file in sequential blocks through a Windows handle stored as an integer in InputFile,
 * where kClosed means no file is open. open closes any earlier file first. readBlock reuses one
 * buffer that grows only when a larger capacity is asked for. close drops the handle and resets
 * the chunk bounds but keeps the buffer. platformInputFiles returns one process-wide source.
 */
#include "os/input_file.h"

#include <new>

#include <windows.h>

#include "os/win32/file_status_win32.h"

namespace {
HANDLE asHandle(intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}
}  // namespace

bool InputFile::open(const char* path) {
    close();
    // Sharing read, write and delete lets the file be read while another program writes, renames
    // or deletes it.
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    handle = reinterpret_cast<intptr_t>(file);
    return true;
}

bool InputFile::openedStatus(FileStatus& status) const {
    // Reading leaves both times alone, so the handle that is hashed tells
    // what a second open by name would, without its cost.
    if (handle == kClosed) {
        status = FileStatus{};
        return false;
    }
    return readHandleStatus(asHandle(handle), status);
}

uint64_t InputFile::size() const {
    DWORD high = 0;
    const DWORD low = GetFileSize(asHandle(handle), &high);
    return (static_cast<uint64_t>(high) << 32) | low;
}

bool InputFile::readBlock(uint32_t capacity, const uint8_t*& data, uint32_t& length) {
    // Example: after a 64 KiB block, a 4 KiB request reuses the buffer, while a 128 KiB request
    // replaces it.
    if (chunkSize < capacity) {
        chunk.reset(new (std::nothrow) uint8_t[capacity]());
        // After a failed allocation the size becomes zero, so the next call tries to allocate
        // again.
        chunkSize = chunk ? capacity : 0;
        if (!chunk) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return false;
        }
    }
    DWORD done = 0;
    const BOOL ok = ReadFile(asHandle(handle), chunk.get(), capacity, &done, nullptr);
    data = chunk.get();
    // At end of file ReadFile succeeds with zero bytes, so true with a length of zero marks the
    // end.
    length = ok ? done : 0;
    return ok != FALSE;
}

void InputFile::close() {
    if (handle != kClosed) {
        CloseHandle(asHandle(handle));
        handle = kClosed;
    }
    // The buffer stays for the next file opened.
    chunkStart = 0;
    chunkEnd = 0;
}

InputFileSource& platformInputFiles() {
    static InputFileSource files;
    return files;
}
