/*
 * Turns hashes, CRCs, file times and numbers into cell texts, and finds the file name part of a
 * path.
 */
#include "hashing/file_text.h"

#include <cstdio>
#include <cstring>

#include "common/ansi_text.h"
#include "hashing/file_item.h"
#include "os/locale_format.h"
#include "os/path_separator.h"

namespace {

void upperCaseInPlace(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'a' && *text <= 'z') {
            *text = static_cast<char>(*text - 'a' + 'A');
        }
    }
}

}  // namespace

char* hexText(const uint8_t* bytes, size_t count, char* output, bool upperCase) {
    static const char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        // The high nibble is written first, so byte 0x3C becomes "3c".
        output[2 * i] = kDigits[bytes[i] >> 4];
        output[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    output[2 * count] = '\0';
    if (upperCase) {
        upperCaseInPlace(output);
    }
    return output;
}

char* crcText(uint32_t crc, char* output, bool upperCase) {
    // The 9-byte limit holds eight zero-padded digits plus the terminator, so 0x1A2B becomes
    // "00001a2b".
    std::snprintf(output, 9, "%8.8x", crc);
    if (upperCase) {
        upperCaseInPlace(output);
    }
    return output;
}

char* formatFileTime(uint64_t fileTime, char* output, const char* fallback) {
    if (!formatLocalFileTime(fileTime, output, kMinCellBuffer)) {
        std::snprintf(output, kMinCellBuffer, "%s", fallback);
    }
    return output;
}

char* formatNumberText(const char* digits, char* output) {
    formatLocaleNumber(digits, output, kNumberTextSize);
    return output;
}

const char* fileNamePart(const char* path) {
    const char* name = path;
    for (const char* at = path; *at != '\0';) {
        const size_t step = ansiCharLength(at);
        // Only a one-byte character can be a separator, so a trail byte that equals a separator is
        // skipped.
        if (step == 1 && isPathSeparator(*at)) {
            // A path that ends with a separator gives an empty name.
            name = at + 1;
        }
        at += step;
    }
    return name;
}
