/*
 * Compares and hashes ANSI text without regard to case, reading it one character at a time through
 * nextCharacter. Both functions fold exactly the same way, so equal texts give equal keys.
 */
#include "common/text_compare.h"

#include <cstddef>

#include "common/ansi_text.h"

namespace {

unsigned foldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// The next character as a comparable value: a folded byte, or lead and
// second byte together above every single byte.
unsigned nextCharacter(const char*& text) {
    const size_t length = ansiCharLength(text);
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (length == 2) {
        // A double-byte character with lead 0x81 and second 0x40 becomes 0x18140, above every
        // single byte, so it sorts after all of them.
        const unsigned value = 0x10000u | (first << 8) | static_cast<unsigned char>(text[1]);
        text += 2;
        return value;
    }
    ++text;
    return foldAscii(first);
}

}  // namespace

int compareTextNoCase(const char* a, const char* b) {
    while (*a != '\0' && *b != '\0') {
        const unsigned ca = nextCharacter(a);
        const unsigned cb = nextCharacter(b);
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (*a == *b) {
        return 0;
    }
    // One text ended first: it is a prefix of the other and sorts before it.
    return *a == '\0' ? -1 : 1;
}

uint64_t textKeyNoCase(const char* text) {
    uint64_t key = 14695981039346656037ull;  // FNV-1a
    while (*text != '\0') {
        const unsigned c = nextCharacter(text);
        key = (key ^ (c & 0xFF)) * 1099511628211ull;
        key = (key ^ (c >> 8)) * 1099511628211ull;
    }
    return key;
}
