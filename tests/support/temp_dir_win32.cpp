#include <direct.h>
#include <process.h>
#include <windows.h>

#include "support/temp_dir_platform.h"

namespace tempdir {

const char kSeparator = '\\';

std::string tempBase() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return std::string(buffer, length);
}

bool makeDir(const std::string& path) {
    return _mkdir(path.c_str()) == 0;
}

bool removeDir(const std::string& path) {
    return _rmdir(path.c_str()) == 0;
}

int processId() {
    return _getpid();
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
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
