/*
 * Converts byte blocks to and from spaced hex text.
 */
#include "settings/hex_block.h"

namespace {

// Accepts either case and gives -1 for anything else, which ends the digits of a pair.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

size_t encodeHexBlock(const uint8_t* data, size_t size, char* out, size_t outSize) {
    static const char kDigits[] = "0123456789ABCDEF";
    if (outSize == 0) {
        return 0;
    }
    // Three characters per byte: outSize 7 fits 2 bytes, "0A FF" with the terminator in the sixth
    // place; outSize 2 fits none and gives an empty string.
    const size_t fitting = outSize / 3;
    const size_t count = size < fitting ? size : fitting;
    for (size_t i = 0; i < count; ++i) {
        out[i * 3] = kDigits[data[i] >> 4];
        out[i * 3 + 1] = kDigits[data[i] & 0xF];
        out[i * 3 + 2] = ' ';
    }
    out[count == 0 ? 0 : count * 3 - 1] = '\0';
    return count;
}

size_t decodeHexBlock(const char* text, uint8_t* data, size_t size) {
    size_t stored = 0;
    const char* p = text;
    while (*p != '\0' && stored < size) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        // Example: a lone final "A" reads as 0x0A; "G1" stops at 'G' and stores 0, and both of its
        // characters are passed.
        const size_t length = p[1] == '\0' ? 1 : 2;
        unsigned value = 0;
        for (size_t i = 0; i < length && hexDigit(p[i]) >= 0; ++i) {
            value = value * 16 + static_cast<unsigned>(hexDigit(p[i]));
        }
        data[stored++] = static_cast<uint8_t>(value);
        p += length;
    }
    return stored;
}
