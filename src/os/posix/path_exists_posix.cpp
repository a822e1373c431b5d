/*
 * Any path that stat can describe exists, following links; a dangling link or a denied look-up
 * reads as missing.
 */
#include "os/path_exists.h"

#include <sys/stat.h>

bool pathExists(const char* path) {
    struct stat status;
    return stat(path, &status) == 0;
}
