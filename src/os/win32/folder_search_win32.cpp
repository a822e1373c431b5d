#include "os/folder_search.h"

#include <windows.h>

#include <cstring>

namespace {

void copyEntry(const WIN32_FIND_DATAA& data, FolderEntry& entry) {
    entry.attributes = data.dwFileAttributes;
    std::memcpy(entry.name, data.cFileName, sizeof entry.name);
    entry.name[sizeof entry.name - 1] = '\0';
}

}  // namespace

char folderSeparator() {
    return '\\';
}

size_t walkPathLimit() {
    return 323;
}

uint32_t fileAttributes(const char* path) {
    return GetFileAttributesA(path);
}

bool FolderSearch::first(const char* pattern, FolderEntry& entry) {
    close();
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(pattern, &data);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    state = handle;
    copyEntry(data, entry);
    return true;
}

bool FolderSearch::next(FolderEntry& entry) {
    if (state == nullptr) {
        return false;
    }
    WIN32_FIND_DATAA data;
    if (!FindNextFileA(static_cast<HANDLE>(state), &data)) {
        return false;
    }
    copyEntry(data, entry);
    return true;
}

void FolderSearch::close() {
    if (state != nullptr) {
        FindClose(static_cast<HANDLE>(state));
        state = nullptr;
    }
}
