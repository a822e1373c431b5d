/*
 * The classic 260-character limit, which counts the terminator.
 */
#include "os/path_length.h"

#include <windows.h>

size_t maxPathLength() {
    return MAX_PATH;
}
