#include "process/long_module_path_win32.h"

#include <cstring>

#include <windows.h>

bool longModulePath(const char* path, char* out) {
    char longPath[MAX_PATH];
    // On failure or when the buffer is too small the buffer is left
    // unwritten, so only a result of 1 to 259 characters is read.
    const DWORD length = GetLongPathNameA(path, longPath, sizeof longPath);
    const char* chosen = length >= 1 && length < sizeof longPath ? longPath : path;
    const size_t chosenLength = strnlen(chosen, MAX_PATH);
    if (chosenLength >= MAX_PATH) {
        out[0] = '\0';
        return false;
    }
    memmove(out, chosen, chosenLength + 1);
    return true;
}
