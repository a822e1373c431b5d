#pragma once

#include <cstdint>

// Times as Windows file times: 100-ns units since 1601-01-01, UTC; 0 where
// the file system keeps no such time.
struct FileStatus {
    uint64_t created;
    uint64_t modified;
    uint64_t size;
};

// Reads the creation and last-write times and the size of a file or folder
// without reading its contents. False, with `status` all zero, when it cannot
// be opened.
bool readFileStatus(const char* path, FileStatus& status);
