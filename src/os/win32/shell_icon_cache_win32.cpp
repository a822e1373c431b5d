/*
 * Turns a path into its lower-case extension and looks that key up in a map guarded by an SRW
 * lock. The lookup function runs only on a miss.
 */
#include "os/win32/shell_icon_cache_win32.h"

std::string ShellIconCache::extensionKey(const char* path) {
    const char* dot = nullptr;
    for (const char* at = path; *at != '\0'; at = CharNextA(at)) {
        if (*at == '\\' || *at == '/' || *at == ':') {
            // A separator starts a new name, so a dot in a folder name is dropped: "a.dir\file"
            // gives an empty key.
            dot = nullptr;
        } else if (*at == '.') {
            dot = at;
        }
    }
    std::string key = dot != nullptr ? dot : "";
    if (!key.empty()) {
        CharLowerBuffA(&key[0], static_cast<DWORD>(key.size()));
    }
    return key;
}

int ShellIconCache::indexOf(const char* path) {
    const std::string key = extensionKey(path);
    AcquireSRWLockExclusive(&lock);
    const auto found = known.find(key);
    const bool isKnown = found != known.end();
    const int index = isKnown ? found->second : 0;
    ReleaseSRWLockExclusive(&lock);
    if (isKnown) {
        return index;
    }
    // The lookup runs outside the lock so that a slow shell call blocks no other thread. Two
    // threads that miss the same key both look it up, and emplace keeps the first result stored.
    const int looked = lookup(path);
    AcquireSRWLockExclusive(&lock);
    known.emplace(key, looked);
    ReleaseSRWLockExclusive(&lock);
    return looked;
}
