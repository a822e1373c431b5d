/*
 * Compares two texts without regard to case, one character at a time in the steps ansiCharLength
 * gives. Only ASCII letters in single-byte characters are folded. A negative result means a sorts
 * first, a positive one means b does, and zero means the texts are equal.
 */
#include "common/ansi_compare.h"

#include "common/ansi_text.h"

namespace {

unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

int compareNoCase(const char* a, const char* b) {
    for (;;) {
        const unsigned char ca = static_cast<unsigned char>(*a);
        const unsigned char cb = static_cast<unsigned char>(*b);
        if (ca == '\0' || cb == '\0') {
            // At the end of either text, the result is the difference of the two bytes there, so a
            // text that is a prefix of the other sorts first.
            return static_cast<int>(ca) - static_cast<int>(cb);
        }
        const size_t lengthA = ansiCharLength(a);
        const size_t lengthB = ansiCharLength(b);
        if (lengthA == 1 && lengthB == 1) {
            // For example, 'A' and 'a' both become 'a', giving 0, while 'B' against 'a' gives 1.
            const int difference = static_cast<int>(lowerAscii(ca)) - lowerAscii(cb);
            if (difference != 0) {
                return difference;
            }
        } else {
            // A second byte is never folded: it is part of its character.
            for (size_t i = 0; i < 2; ++i) {
                // Positions past a character's length count as zero, so a single-byte character
                // compared with a longer one differs either at its first byte or at the second.
                const unsigned char byteA = static_cast<unsigned char>(i < lengthA ? a[i] : '\0');
                const unsigned char byteB = static_cast<unsigned char>(i < lengthB ? b[i] : '\0');
                if (byteA != byteB) {
                    return static_cast<int>(byteA) - static_cast<int>(byteB);
                }
            }
        }
        a += lengthA;
        b += lengthB;
    }
}
