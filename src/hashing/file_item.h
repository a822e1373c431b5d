#pragma once

#include <cstdint>
#include <string>

#include "reportlist/report_item.h"

constexpr int kVersionTextLength = 64;
// Callers of getColumnText give at least this much room.
constexpr int kMinCellBuffer = 256;

// Column ids of the file list, in the order of its column table.
enum FileColumn {
    kColumnFileName = 0,
    kColumnMd5 = 1,
    kColumnSha1 = 2,
    kColumnCrc32 = 3,
    kColumnFullPath = 4,
    kColumnModified = 5,
    kColumnCreated = 6,
    kColumnSize = 7,
    kColumnFileVersion = 8,
    kColumnProductVersion = 9,
    kColumnIdentical = 10,
    kColumnExtension = 11,
    kFileColumnCount = 12,
};

// One listed file. Records are copied by value into the list's store; the
// path is held on the heap, so a record costs what its path needs, up to the
// platform's limit, and copying one copies its path. A new record is all
// zero with an empty path.
class FileItem : public ReportItem {
public:
    // Path-derived and version cells point into the record; the others are
    // written into `buffer` (at least kMinCellBuffer characters). Digests
    // come in lower case here; a list shows them as its options say
    // (columnText).
    const char* getColumnText(int column, char* buffer) override;
    const char* columnText(int column, char* buffer, bool upperCase);
    // Times, size and group compare as numbers; every other column asks for a
    // comparison of the cell texts.
    int compare(int column, ReportItem& other) override;

    // Stores `text` as the path. A path that does not fit the platform's
    // limit (maxPathLength with its terminator) is never cut: false, and the
    // path is left as it was.
    bool setPath(const char* text);

    std::string path;
    uint8_t md5[16] = {};
    uint8_t sha1[20] = {};
    int32_t md5Ok = 0;   // non-zero once the MD5 digest was finalised
    int32_t sha1Ok = 0;  // non-zero once the SHA1 digest was finalised
    uint32_t crc32 = 0;
    uint64_t created = 0;   // file time: 100-ns units since 1601-01-01, UTC
    uint64_t modified = 0;  // file time, UTC
    uint64_t size = 0;
    int32_t clipMatch = 0;       // 0 none, 1 MD5 text on the clipboard, 2 SHA1 text
    int32_t identicalGroup = 0;  // 0 none, else the number of the group of identical files
    char fileVersion[kVersionTextLength] = {};
    char productVersion[kVersionTextLength] = {};
};
