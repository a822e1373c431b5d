#include "os/safe_file_writer.h"

#include <cstring>

#include <windows.h>

#include "os/code_page.h"

namespace {

HANDLE asHandle(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// Runs a step that may change the last error without losing the code a
// caller reports.
class KeepLastError {
public:
    KeepLastError() : code(GetLastError()) {}
    ~KeepLastError() { SetLastError(code); }

private:
    DWORD code;
};

// The folder part of a path ("." for a bare name), where the temporary file
// goes: MoveFileEx replaces a file atomically only within one volume. A
// second byte of a double-byte character is never taken for a separator.
std::string folderOf(const char* path) {
    size_t end = 0;
    for (size_t i = 0; path[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (isAnsiLeadByte(c) && path[i + 1] != '\0') {
            ++i;
        } else if (c == '\\' || c == '/' || c == ':') {
            end = i + 1;
        }
    }
    return end == 0 ? std::string(".") : std::string(path, end);
}

}  // namespace

SafeFileWriter::~SafeFileWriter() {
    discard();
}

bool SafeFileWriter::namesStandardOutput(const char*) {
    return false;
}

bool SafeFileWriter::open(const char* path) {
    discard();
    failed = false;
    ownsFile = true;
    temporary.clear();
    target = path;
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::string folder = folderOf(path);
    char name[MAX_PATH];
    if (GetTempFileNameA(folder.c_str(), "cw", 0, name) == 0) {
        // A missing folder reads better as such than as an invalid folder name.
        if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) {
            SetLastError(ERROR_PATH_NOT_FOUND);
        }
        return false;
    }
    const HANDLE handle = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        KeepLastError keep;
        DeleteFileA(name);
        return false;
    }
    file = reinterpret_cast<FileHandle>(handle);
    temporary = name;
    return true;
}

bool SafeFileWriter::writeBytes(FileHandle handle, const char* data, size_t size) {
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(asHandle(handle), data, chunk, &written, nullptr)) {
            return false;
        }
        if (written == 0) {
            SetLastError(ERROR_HANDLE_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool SafeFileWriter::commit() {
    if (file == INVALID_FILE_HANDLE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!writePending()) {
        discard();
        return false;
    }
    // On disk before it takes the old file's name, so a crash leaves one of
    // the two whole.
    bool done = FlushFileBuffers(asHandle(file)) != 0;
    if (!CloseHandle(asHandle(file))) {
        done = false;
    }
    file = INVALID_FILE_HANDLE;
    if (done && MoveFileExA(temporary.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        temporary.clear();
        return true;
    }
    discard();
    return false;
}

void SafeFileWriter::discard() {
    pending.clear();
    KeepLastError keep;
    if (file != INVALID_FILE_HANDLE && ownsFile) {
        CloseHandle(asHandle(file));
    }
    file = INVALID_FILE_HANDLE;
    if (!temporary.empty()) {
        DeleteFileA(temporary.c_str());
        temporary.clear();
    }
}
