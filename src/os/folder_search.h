#pragma once

#include <cstddef>
#include <cstdint>

#include "os/path_separator.h"

// Attribute bits of a folder entry, with the values Windows gives them.
constexpr uint32_t kAttributeDirectory = 0x10;
// Natively: a FIFO, socket or device node, which must never be opened.
constexpr uint32_t kAttributeDevice = 0x40;
// A symbolic link or junction; a walk must not descend through one.
constexpr uint32_t kAttributeReparsePoint = 0x400;
constexpr uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// Longest entry name the platform gives, terminator included.
constexpr size_t kEntryNameSize = 260;

struct FolderEntry {
    uint32_t attributes;
    char name[kEntryNameSize];
};

// The length a walked path must stay below: 323 on Windows, where the narrow
// file functions cannot reach further anyway, PATH_MAX elsewhere.
size_t walkPathLimit();

// Attributes of a file or folder (links followed), or kInvalidAttributes when
// it cannot be found.
uint32_t fileAttributes(const char* path);

// One wildcard search over a folder, as FindFirstFileA and FindNextFileA do
// it: the pattern is a folder path followed by a name pattern with '*' and
// '?'; "." and ".." are returned like any other entry. Natively the name
// pattern follows the Windows rules ("*.*" also matches names without a dot)
// but letters match with case, as file names do there.
class FolderSearch {
public:
    FolderSearch() = default;
    ~FolderSearch() { close(); }
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // Starts the search and gives its first entry; false when nothing matches
    // or the folder cannot be read (no search is open then).
    bool first(const char* pattern, FolderEntry& entry);
    // The following entry; false at the end (the search stays open until close).
    bool next(FolderEntry& entry);
    void close();
    bool isOpen() const { return state != nullptr; }
    // Why the last first or next gave false: 0 when the folder was read to
    // its end (or nothing matched), else the platform's error code of the
    // folder that could not be opened or listed.
    uint32_t error() const { return failure; }

private:
    void* state = nullptr;
    uint32_t failure = 0;
};
