/*
 * Returns icon index 0 for every path, whatever its name.
 */
#include "os/shell_icon.h"

int shellIconIndex(const char*) {
    return 0;
}
