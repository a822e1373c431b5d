/*
 * Marks each file record by whether its MD5 or SHA1 hex text occurs in the clipboard's text, found
 * by a plain substring search that ignores ASCII case.
 */
#include "hashing/clipboard_marks.h"

#include <cstring>

#include "os/clipboard_text.h"

namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool containsNoCase(const char* text, const char* pattern) {
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    // Stops once too few bytes remain, so a pattern longer than the text never matches.
    for (size_t start = 0; start + patternLength <= textLength; ++start) {
        size_t i = 0;
        while (i < patternLength && foldAscii(text[start + i]) == foldAscii(pattern[i])) {
            ++i;
        }
        if (i == patternLength) {
            return true;
        }
    }
    return false;
}

void markClipboardHashes(FileItem* const* items, size_t count, ClipboardTextSource& clipboard) {
    char text[kClipboardTextSize] = {};
    if (!clipboard.readText(text, kClipboardTextLimit + 1) || text[0] == '\0') {
        return;
    }
    char cell[kMinCellBuffer];
    for (size_t i = 0; i < count; ++i) {
        FileItem& item = *items[i];
        item.clipMatch = 0;
        // Digests come in lower case here, but the case fold lets an upper-case copy on the
        // clipboard match; MD5 is tried first, so a record matching both gets 1.
        if (containsNoCase(text, item.getColumnText(kColumnMd5, cell))) {
            item.clipMatch = 1;
        } else if (containsNoCase(text, item.getColumnText(kColumnSha1, cell))) {
            item.clipMatch = 2;
        }
    }
}
