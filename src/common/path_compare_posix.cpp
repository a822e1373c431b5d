/*
 * Native paths are equal only byte for byte, so samePath is strcmp and pathKey hashes every byte
 * of the path.
 */
#include "common/path_compare.h"

#include <cstring>

bool samePath(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

uint64_t pathKey(const char* path) {
    uint64_t key = 14695981039346656037ull;  // FNV-1a
    for (; *path != '\0'; ++path) {
        key = (key ^ static_cast<unsigned char>(*path)) * 1099511628211ull;
    }
    return key;
}
