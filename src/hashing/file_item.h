#pragma once

#include <cstdint>

constexpr int kMaxPathLength = 260;  // 259 characters and the terminator
constexpr int kVersionTextLength = 64;

// One listed file. Plain data: records are copied by value into the list's
// store, and a new record is all zero.
struct FileItem {
    char path[kMaxPathLength];
    uint8_t md5[16];
    uint8_t sha1[20];
    int32_t md5Ok;   // non-zero once the MD5 digest was finalised
    int32_t sha1Ok;  // non-zero once the SHA1 digest was finalised
    uint32_t crc32;
    uint64_t created;   // file time: 100-ns units since 1601-01-01, UTC
    uint64_t modified;  // file time, UTC
    uint64_t size;
    int32_t clipMatch;       // 0 none, 1 MD5 text on the clipboard, 2 SHA1 text
    int32_t identicalGroup;  // 0 none, else the number of the group of identical files
    char fileVersion[kVersionTextLength];
    char productVersion[kVersionTextLength];
};
