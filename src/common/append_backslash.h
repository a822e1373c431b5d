#pragma once

#include <cstddef>

// Makes a folder path ready for a name to be appended: adds the platform's
// folder separator ('\' on Windows, '/' natively, where '\' is a name
// character) unless the path is empty or already ends with one. `size` is the buffer's size; a path
// with no room left for the backslash is left as it is and gives false.
bool appendBackslash(char* path, size_t size);
