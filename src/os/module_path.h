#pragma once

#include <cstddef>

// Full path of the running program, for the files kept beside it. Returns
// false when it cannot be found or does not fit in `size` bytes.
bool getModulePath(char* path, size_t size);
