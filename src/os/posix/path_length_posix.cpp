/*
 * Reports the system's PATH_MAX from limits.h as the longest path.
 */
#include "os/path_length.h"

#include <limits.h>

size_t maxPathLength() {
    return PATH_MAX;
}
