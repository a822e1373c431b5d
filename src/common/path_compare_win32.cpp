#include "common/path_compare.h"

#include "common/text_compare.h"

// File names on Windows ignore letter case.
bool samePath(const char* a, const char* b) {
    return compareTextNoCase(a, b) == 0;
}

uint64_t pathKey(const char* path) {
    return textKeyNoCase(path);
}
