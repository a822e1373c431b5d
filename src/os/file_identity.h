#pragma once

#include <cstdint>

// What makes a file the same file under any of its names: the volume (device)
// and the file's number on it.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
};

// The identity of the existing file or folder `path` names (links followed).
// False when it cannot be found or opened.
bool fileIdentity(const char* path, FileIdentity& identity);

inline bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.index == b.index;
}
