/*
 * Finds the running executable through the /proc/self/exe link. readlink adds no NUL, so a result
 * that fills the whole buffer may be cut short and is refused.
 */
#include "os/module_path.h"

#include <unistd.h>

bool getModulePath(char* path, size_t size) {
    if (size == 0) {
        return false;
    }
    const ssize_t length = readlink("/proc/self/exe", path, size);
    if (length <= 0 || static_cast<size_t>(length) >= size) {
        return false;
    }
    path[length] = '\0';
    return true;
}
