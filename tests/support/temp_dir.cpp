#include "support/temp_dir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <direct.h>
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
const char kSeparator = '\\';
std::string tempBase() {
    char buffer[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, buffer);
    return std::string(buffer, length);
}
bool makeDir(const std::string& path) {
    return _mkdir(path.c_str()) == 0;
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
#else
const char kSeparator = '/';
std::string tempBase() {
    const char* dir = std::getenv("TMPDIR");
    std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    return base.back() == '/' ? base : base + '/';
}
bool makeDir(const std::string& path) {
    return mkdir(path.c_str(), 0700) == 0;
}
int processId() {
    return static_cast<int>(getpid());
}
std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}
#endif

}  // namespace

TempDir::TempDir() {
    static int counter = 0;
    for (;;) {
        root = tempBase() + "crumblewick-test-" + std::to_string(processId()) + "-" +
               std::to_string(counter++);
        if (::makeDir(root)) {
            break;
        }
    }
}

TempDir::~TempDir() {
    // Newest first, so a folder's contents go before the folder.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        const std::string full = path(*it);
        if (std::remove(full.c_str()) != 0) {
#ifdef _WIN32
            _rmdir(full.c_str());
#else
            rmdir(full.c_str());
#endif
        }
    }
#ifdef _WIN32
    _rmdir(root.c_str());
#else
    rmdir(root.c_str());
#endif
}

std::string TempDir::path(const std::string& name) const {
    return root + kSeparator + name;
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names = listFolder(root);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return name == "." || name == ".."; }),
                names.end());
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempDir::makeDir(const std::string& name) {
    const std::string full = path(name);
    ::makeDir(full);
    track(name);
    return full;
}

std::string TempDir::writeFile(const std::string& name, const std::string& bytes) {
    const std::string full = path(name);
    FILE* file = std::fopen(full.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    track(name);
    return full;
}

std::string pseudoRandomBytes(size_t size) {
    uint32_t state = static_cast<uint32_t>(size * 2654435761u + 12345u);
    if (state == 0) {
        state = 1;
    }
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

std::string readFileBytes(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

std::string hexOf(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}
