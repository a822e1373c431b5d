/*
 * Gives '/' as the only folder separator, so a backslash is an ordinary name character here.
 */
#include "os/path_separator.h"

char folderSeparator() {
    return '/';
}

bool isPathSeparator(char c) {
    return c == '/';
}
