#pragma once

#include <cstddef>
#include <cstdint>

// Dates, times and numbers in the user's own locale formats: the user-default
// locale on Windows, LC_TIME and LC_NUMERIC of the environment elsewhere.

// Writes the short date, one space and the time of a UTC file time shown in
// local time. False, with `out` empty, when the local time is 0, cannot be
// broken into calendar fields or falls in 1985 or earlier: such times are
// placeholders, not real dates.
bool formatLocalFileTime(uint64_t fileTime, char* out, size_t size);

// Groups a decimal digit text the way the user's locale groups whole numbers
// (no decimals). False, with `out` empty, when it does not fit.
bool formatLocaleNumber(const char* digits, char* out, size_t size);
