#pragma once

#include <cstddef>

// Length in bytes of the ANSI character starting at `text`: 2 for a lead byte
// followed by its second byte, else 1 (a lead byte cut off by the end counts
// alone). `text` must not be at the terminator.
size_t ansiCharLength(const char* text);

// Length in bytes of the longest start of `text` that is at most `maxBytes`
// long and ends on a character boundary: double-byte characters of the ANSI
// code page, or UTF-8 sequences where narrow text is UTF-8, are never split.
size_t wholeCharPrefixLength(const char* text, size_t maxBytes);
