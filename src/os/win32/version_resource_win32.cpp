/*
 * Reads the FileVersion and ProductVersion strings from a file's version resource. The first
 * Translation entry chooses the string table when a table of that name exists; otherwise a fixed
 * default table name is used. Each value is trimmed of blanks and cut to the caller's buffer.
 */
#include "os/version_resource.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Copies a value without its leading and trailing blanks, cut to the buffer.
void copyTrimmed(const char* value, char* out, size_t size) {
    while (*value == ' ') {
        ++value;
    }
    size_t length = std::strlen(value);
    while (length > 0 && value[length - 1] == ' ') {
        --length;
    }
    // Requires size of at least 1; one byte is kept for the terminator.
    if (length > size - 1) {
        length = size - 1;
    }
    std::memcpy(out, value, length);
    out[length] = '\0';
}

void queryString(const void* block, const char* table, const char* name, char* out, size_t size) {
    char query[128];
    // Example: table "040904E4" and name "FileVersion" give
    // "\StringFileInfo\040904E4\FileVersion".
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\%s", table, name);
    void* value = nullptr;
    UINT length = 0;
    char text[255] = {};
    // A missing value leaves text empty, so out becomes an empty string.
    if (VerQueryValueA(block, query, &value, &length) && value != nullptr) {
        // The value holds at most 254 characters of interest.
        std::strncpy(text, static_cast<const char*>(value), sizeof text - 1);
    }
    copyTrimmed(text, out, size);
}

}  // namespace

bool readVersionStrings(const char* path, char* fileVersion, char* productVersion, size_t size) {
    fileVersion[0] = '\0';
    productVersion[0] = '\0';
    DWORD ignored = 0;
    const DWORD blockSize = GetFileVersionInfoSizeA(path, &ignored);
    // A file with no version resource returns false. A resource that cannot be read returns true
    // with both strings empty.
    if (blockSize == 0) {
        return false;
    }
    std::vector<char> block(blockSize);
    if (!GetFileVersionInfoA(path, 0, blockSize, block.data())) {
        return true;
    }

    char table[9] = "040904E4";
    void* translation = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &translation, &length) &&
        translation != nullptr && length >= 4) {
        const WORD* words = static_cast<const WORD*>(translation);
        char named[16];
        // Each of the first two words becomes four upper-case hex digits: 0x0409 and 0x04B0 give
        // "040904B0".
        std::snprintf(named, sizeof named, "%4.4X%4.4X", words[0], words[1]);
        char query[64];
        std::snprintf(query, sizeof query, "\\StringFileInfo\\%s\\", named);
        void* tableBlock = nullptr;
        UINT tableLength = 0;
        if (VerQueryValueA(block.data(), query, &tableBlock, &tableLength)) {
            // Copies all nine bytes, terminator included, replacing the default table name.
            std::memcpy(table, named, sizeof table);
            table[8] = '\0';
        }
    }
    queryString(block.data(), table, "FileVersion", fileVersion, size);
    queryString(block.data(), table, "ProductVersion", productVersion, size);
    return true;
}
