/*
 * Makes test byte strings: seeded pseudo-random contents, whole-file reads that come back empty on
 * open failure, and lowercase hex text, two digits per byte.
 */
#include "support/test_bytes.h"

#include <cstdio>

std::string pseudoRandomBytes(size_t size) {
    uint32_t state = static_cast<uint32_t>(size * 2654435761u + 12345u);
    // Xorshift maps zero to zero, so a zero seed would give all-zero bytes.
    if (state == 0) {
        state = 1;
    }
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // One xorshift32 step per output byte, with shifts 13, 17 and 5.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

std::string readFileBytes(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file != nullptr) {
        char buffer[4096];
        size_t got;
        // Reads until fread returns zero, whether at end of file or on an error.
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    return bytes;
}

std::string hexOf(const uint8_t* bytes, size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        // High nibble first, so byte 0xA5 becomes "a5".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xF];
    }
    return text;
}
