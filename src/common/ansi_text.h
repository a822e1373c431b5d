#pragma once

#include <cstddef>

// Length in bytes of the ANSI character starting at `text`: 2 for a lead byte
// followed by its second byte, else 1 (a lead byte cut off by the end counts
// alone). `text` must not be at the terminator.
size_t ansiCharLength(const char* text);
