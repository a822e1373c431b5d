/*
 * Enumerates a folder with FindFirstFileA and FindNextFileA. The find handle is kept in
 * FolderSearch::state and the error code in failure. first closes any earlier search before
 * starting; next and close do nothing once state is null. Running out of entries leaves failure at
 * zero, so callers can tell the end of a listing from a real error.
 */
#include "os/folder_search.h"

#include <windows.h>

#include <cstring>

namespace {

void copyEntry(const WIN32_FIND_DATAA& data, FolderEntry& entry) {
    entry.attributes = data.dwFileAttributes;
    std::memcpy(entry.name, data.cFileName, sizeof entry.name);
    // Forces a terminator so the name is always terminated, even when cut to the entry's size.
    entry.name[sizeof entry.name - 1] = '\0';
}

// A search that found nothing (more) is no failure; anything else is.
uint32_t searchFailure() {
    const DWORD code = GetLastError();
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_NO_MORE_FILES ? 0 : code;
}

}  // namespace

size_t walkPathLimit() {
    return 323;
}

uint32_t fileAttributes(const char* path) {
    return GetFileAttributesA(path);
}

bool FolderSearch::first(const char* pattern, FolderEntry& entry) {
    close();
    // Cleared so that a code from an earlier search is not reported for this one.
    failure = 0;
    WIN32_FIND_DATAA data;
    HANDLE handle = FindFirstFileA(pattern, &data);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = searchFailure();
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
        failure = searchFailure();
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
