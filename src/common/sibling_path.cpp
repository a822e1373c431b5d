/*
 * Builds a companion file's path: it finds the program's file name, cuts at its last dot and
 * appends a suffix.
 */
#include "common/sibling_path.h"

#include <cstring>

#include "os/path_separator.h"

bool siblingPath(const char* modulePath, const char* suffix, char* out, size_t outSize) {
    size_t nameStart = 0;
    size_t stem = std::strlen(modulePath);
    for (size_t i = 0; modulePath[i] != '\0'; ++i) {
        if (isPathSeparator(modulePath[i])) {
            nameStart = i + 1;
        }
    }
    // The backward scan stops at nameStart, so in "/opt/a.b/tool" no dot is found and the whole
    // path gets the suffix.
    for (size_t i = stem; i > nameStart; --i) {
        if (modulePath[i - 1] == '.') {
            stem = i - 1;
            break;
        }
    }
    const size_t suffixLength = std::strlen(suffix);
    // The >= keeps a byte for the terminator: a stem of 10 plus a suffix of 4 needs an outSize of
    // 15.
    if (outSize == 0 || stem + suffixLength >= outSize) {
        if (outSize != 0) {
            out[0] = '\0';
        }
        return false;
    }
    // memmove stays defined when out overlaps modulePath.
    std::memmove(out, modulePath, stem);
    std::memcpy(out + stem, suffix, suffixLength + 1);
    return true;
}
