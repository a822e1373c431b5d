#pragma once

#include <cstddef>

// ansiCharLength for a byte of 0x80 or above, where every code page's lead
// bytes lie.
size_t ansiHighCharLength(const char* text);

// Length in bytes of the ANSI character starting at `text`: 2 for a lead byte
// followed by its second byte, else 1 (a lead byte cut off by the end counts
// alone). `text` must not be at the terminator. Inline, since it runs for
// every byte of every path and cell, and plain ASCII never starts a
// double-byte character.
inline size_t ansiCharLength(const char* text) {
    return static_cast<unsigned char>(text[0]) < 0x80 ? 1 : ansiHighCharLength(text);
}

// Length in bytes of the longest start of `text` that is at most `maxBytes`
// long and ends on a character boundary: double-byte characters of the ANSI
// code page, or UTF-8 sequences where narrow text is UTF-8, are never split.
size_t wholeCharPrefixLength(const char* text, size_t maxBytes);
