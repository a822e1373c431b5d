/*
 * Implements the file record's cell texts and ordering. columnText maps a column id either to a
 * pointer into the record (name, path, extension, versions) or to text formatted into the caller's
 * buffer. compare orders the numeric columns by value and sends every other column back for a
 * comparison of texts. setPath keeps the stored path within the platform's length limit.
 */
#include "hashing/file_item.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "hashing/file_text.h"
#include "lang/string_cache.h"
#include "os/path_length.h"
#include "resource_ids.h"

namespace {

// Returns -1, 0 or 1 without subtracting, so large unsigned times and sizes cannot overflow the
// int result.
template <class T>
int threeWay(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

bool FileItem::setPath(const char* text) {
    const size_t length = std::strlen(text);
    // A length equal to the limit is refused too, since the terminator needs a byte.
    if (length >= maxPathLength()) {
        return false;
    }
    path.assign(text, length);
    return true;
}

const char* FileItem::getColumnText(int column, char* buffer) {
    return columnText(column, buffer, false);
}

const char* FileItem::columnText(int column, char* buffer, bool upperCase) {
    // Cleared first so each case that falls back to the buffer returns an empty cell, for example
    // an unknown column or group 0.
    buffer[0] = '\0';
    switch (column) {
        case kColumnFileName:
            return fileNamePart(path.c_str());
        case kColumnMd5:
            return hexText(md5, sizeof md5, buffer, upperCase);
        case kColumnSha1:
            return hexText(sha1, sizeof sha1, buffer, upperCase);
        case kColumnCrc32:
            return crcText(crc32, buffer, upperCase);
        case kColumnFullPath:
            return path.c_str();
        case kColumnModified:
            return formatFileTime(modified, buffer, getString(IDS_NOT_AVAILABLE));
        case kColumnCreated:
            return formatFileTime(created, buffer, getString(IDS_NOT_AVAILABLE));
        case kColumnSize: {
            char digits[24];
            // The size becomes plain decimal digits first, for example 1234567, which
            // formatNumberText then writes into the buffer.
            std::snprintf(digits, sizeof digits, "%" PRIu64, size);
            return formatNumberText(digits, buffer);
        }
        case kColumnFileVersion:
            return fileVersion;
        case kColumnProductVersion:
            return productVersion;
        case kColumnIdentical:
            if (identicalGroup > 0) {
                std::snprintf(buffer, kMinCellBuffer, "%d", identicalGroup);
            }
            return buffer;
        case kColumnExtension: {
            const char* dot = std::strrchr(path.c_str(), '.');
            return dot != nullptr ? dot + 1 : buffer;
        }
        default:
            return buffer;
    }
}

int FileItem::compare(int column, ReportItem& other) {
    const FileItem& that = static_cast<const FileItem&>(other);
    switch (column) {
        case kColumnModified:
            return threeWay(modified, that.modified);
        case kColumnCreated:
            return threeWay(created, that.created);
        case kColumnSize:
            return threeWay(size, that.size);
        case kColumnIdentical:
            return threeWay(identicalGroup, that.identicalGroup);
        default:
            return kCompareTexts;
    }
}
