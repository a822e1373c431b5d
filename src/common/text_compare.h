#pragma once

#include <cstdint>

// -1, 0 or 1 comparing two ANSI texts without regard to the case of ASCII
// letters; a double-byte character compares as its two bytes and is never
// folded.
int compareTextNoCase(const char* a, const char* b);

// A 64-bit key of the text that is equal for any two texts that
// compareTextNoCase finds equal.
uint64_t textKeyNoCase(const char* text);
