/*
 * True when the path names any file or folder whose attributes can be read.
 */
#include "os/path_exists.h"

#include <windows.h>

bool pathExists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
