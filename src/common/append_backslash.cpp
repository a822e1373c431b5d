#include "common/append_backslash.h"

#include "common/ansi_text.h"

bool appendBackslash(char* path, size_t size) {
    // Walk whole characters: in a double-byte code page the last byte may be
    // '\' as the second half of a character, which is no separator.
    size_t length = 0;
    bool endsWithBackslash = false;
    while (path[length] != '\0') {
        const size_t step = ansiCharLength(path + length);
        endsWithBackslash = step == 1 && path[length] == '\\';
        length += step;
    }
    if (length == 0 || endsWithBackslash) {
        return true;
    }
    if (length + 2 > size) {
        return false;
    }
    path[length] = '\\';
    path[length + 1] = '\0';
    return true;
}
