#pragma once

#include <cstddef>
#include <cstdint>

#include "os/folder_search.h"

// Room for any walked path: the platform's limit (walkPathLimit) is at most
// this, terminator included.
constexpr size_t kWalkBufferSize = 4096;

// Walks the entries of one folder or wildcard pattern, giving each entry's
// attributes, name and full path. Paths that would reach the platform's
// limit come out empty and yield nothing.
class FolderWalker {
public:
    FolderWalker() = default;
    ~FolderWalker() { close(); }
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // Every entry of the folder ("*.*" below it).
    void openFolder(const char* folder);
    // The entries matching a pattern such as "C:\logs\*.txt"; the folder is
    // the part before the last separator, none for a bare pattern.
    void openPattern(const char* patternText);
    // Steps to the next entry; false at the end, after which the search is
    // closed. "." and ".." come like any other entry.
    bool next();
    void close();

    uint32_t attributes() const { return entry.attributes; }
    const char* name() const { return entry.name; }

    char pattern[kWalkBufferSize] = {};
    char directory[kWalkBufferSize] = {};
    char fullPath[kWalkBufferSize] = {};

private:
    FolderSearch search;
    FolderEntry entry = {};
    bool started = false;
};

// Writes `folder` joined with `name` into `out` (a separator put between
// unless the folder is empty or ends with one). False, with `out` empty, when
// the result would reach `limit` characters.
bool joinPath(const char* folder, const char* name, char* out, size_t limit);
