#pragma once

#include <cstddef>

// The configuration file beside the program: its path with the extension
// replaced by ".cfg". Returns false, with `out` empty, when the program's
// path cannot be found or the result does not fit in `size` bytes.
bool configFilePath(char* out, size_t size);
