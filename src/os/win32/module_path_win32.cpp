#include "os/module_path.h"

#include <windows.h>

bool getModulePath(char* path, size_t size) {
    if (size == 0) {
        return false;
    }
    const DWORD length = GetModuleFileNameA(nullptr, path, static_cast<DWORD>(size));
    // A full buffer means the path was cut.
    return length != 0 && length < size;
}
