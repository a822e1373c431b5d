#pragma once

#include <cstdint>

// What makes a file the same file under any of its names: the volume (device)
// and the file's number on it.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t index = 0;
    uint64_t size = 0;  // when the identity was taken; no part of it
};

// The identity of the existing file or folder `path` names (links followed).
// False when it cannot be found or opened.
bool fileIdentity(const char* path, FileIdentity& identity);

inline bool operator==(const FileIdentity& a, const FileIdentity& b) {
    return a.volume == b.volume && a.index == b.index;
}

// Whether `path` names the file `identity` was taken from. On Windows a file
// whose size differs is ruled out by its attributes, without the open that
// reading an identity takes, so checking a long list of files stays quick.
bool isSameFile(const char* path, const FileIdentity& identity);
