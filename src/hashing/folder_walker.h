#pragma once

#include <cstddef>
#include <cstdint>

#include "os/folder_search.h"

// Room for any walked path: the platform's limit (walkPathLimit) is at most
// this, terminator included.
constexpr size_t kWalkBufferSize = 4096;

// Walks the entries of one folder or wildcard pattern, giving each entry's
// attributes, name and full path. An entry whose path would reach the
// platform's limit comes with an empty full path; a folder or pattern that
// reaches it yields nothing, with error() saying why.
class FolderWalker {
public:
    FolderWalker() = default;
    ~FolderWalker() { close(); }
    FolderWalker(const FolderWalker&) = delete;
    FolderWalker& operator=(const FolderWalker&) = delete;

    // Every entry of the folder ("*.*" below it).
    void openFolder(const char* folder);
    // The entries matching a pattern such as "C:\logs\*.txt"; the folder is
    // the part before the last separator (the root itself for "/name*"), none
    // for a bare pattern.
    void openPattern(const char* patternText);
    // Steps to the next entry; false at the end, after which the search is
    // closed. "." and ".." come like any other entry.
    bool next();
    void close();

    uint32_t attributes() const { return entry.attributes; }
    // After next() gave false: 0 when the folder was walked to its end, else
    // the platform's error code of a folder that could not be opened or read.
    uint32_t error() const { return openFailure != 0 ? openFailure : search.error(); }
    const char* name() const { return entry.name; }

    char pattern[kWalkBufferSize] = {};
    char directory[kWalkBufferSize] = {};
    char fullPath[kWalkBufferSize] = {};

private:
    FolderSearch search;
    FolderEntry entry = {};
    bool started = false;
    uint32_t openFailure = 0;  // the folder or pattern was too long to search
};

// Writes `folder` joined with `name` into `out` (a separator put between
// unless the folder is empty or ends with one). False, with `out` empty, when
// the result would reach `limit` characters.
bool joinPath(const char* folder, const char* name, char* out, size_t limit);
