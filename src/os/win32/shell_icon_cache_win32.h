#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

// Remembers the shell's icon index for each extension: looked up by name
// only, a file's icon depends on nothing else, so a load of many files of one
// kind asks the shell once instead of once a file.
class ShellIconCache {
public:
    using Lookup = int (*)(const char* path);
    explicit ShellIconCache(Lookup lookup) : lookup(lookup) {}
    ShellIconCache(const ShellIconCache&) = delete;
    ShellIconCache& operator=(const ShellIconCache&) = delete;

    int indexOf(const char* path);

    // The extension of the last name in the path, in lower case, with its
    // dot; empty when the name has none. Walked by characters of the ANSI
    // code page, where a second byte can look like a separator.
    static std::string extensionKey(const char* path);

private:
    Lookup lookup;
    SRWLOCK lock = SRWLOCK_INIT;
    std::unordered_map<std::string, int> known;
};
