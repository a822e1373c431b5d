/*
 * Windows versions of TempDir's platform functions, built on the C runtime's _mkdir, _rmdir and
 * _getpid and the Win32 attribute and find calls.
 */
#include <direct.h>
#include <process.h>
#include <windows.h>

#include "support/temp_dir_platform.h"

namespace tempdir {

const char kSeparator = '\\';

std::string tempBase() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    // The length is the number of characters GetTempPathA copied, so a return of 0 gives an empty
    // base.
    return std::string(buffer, length);
}

bool makeDir(const std::string& path) {
    return _mkdir(path.c_str()) == 0;
}

bool removeDir(const std::string& path) {
    // Attributes such as read-only are cleared first so that _rmdir can remove the folder; a
    // failure to clear them is not checked.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return _rmdir(path.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A path that does not exist, or is a folder, gives false, which sends removeTree on to treat
    // it as a folder.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    // A test may leave a file read-only; it goes all the same.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path.c_str()) != 0;
}

int processId() {
    return _getpid();
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // The "\\*" pattern matches every entry, "." and ".." included. A folder that cannot be
    // searched gives an empty list.
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            names.push_back(entry.cFileName);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    return names;
}

}  // namespace tempdir
