#include "common/append_backslash.h"

#include "common/ansi_text.h"
#include "os/path_separator.h"

bool appendBackslash(char* path, size_t size) {
    // Walk whole characters: in a double-byte code page the last byte may be
    // '\' as the second half of a character, which is no separator.
    const char separator = folderSeparator();
    size_t length = 0;
    bool endsWithSeparator = false;
    while (path[length] != '\0') {
        const size_t step = ansiCharLength(path + length);
        endsWithSeparator = step == 1 && path[length] == separator;
        length += step;
    }
    if (length == 0 || endsWithSeparator) {
        return true;
    }
    if (length + 2 > size) {
        return false;
    }
    path[length] = separator;
    path[length + 1] = '\0';
    return true;
}
