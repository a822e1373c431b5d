#pragma once

#include <cstddef>
#include <cstdint>

// The program's own string-table text of `id`: on Windows the module's string
// resource (in the ANSI code page), natively the same table in UTF-8. Copies
// at most `size` - 1 characters and a terminator into `out` and returns the
// number of characters; 0, with `out` empty, when the id has no text.
size_t loadBuiltinString(uint32_t id, char* out, size_t size);
