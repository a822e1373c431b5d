#pragma once

#include <cstdint>

// Whether two paths name the same file as the platform's file names do:
// without regard to the case of ASCII letters on Windows, byte for byte
// natively, where "README" and "readme" are two files.
bool samePath(const char* a, const char* b);

// A 64-bit key of a path, equal for any two paths samePath accepts.
uint64_t pathKey(const char* path);
