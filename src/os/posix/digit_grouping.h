#pragma once

#include <cstddef>

// Puts `separator` between the groups of a decimal digit text (an optional
// leading '-' stays in front). `grouping` is the C library's: one byte per
// group size from the right, the last one repeating and CHAR_MAX
// ending the grouping; an empty grouping or separator gives
// the digits unchanged. False, with `out` empty, when the result does not fit.
bool groupDigits(const char* digits, const char* grouping, const char* separator, char* out,
                 size_t size);
