/*
 * Reads and writes values in an INI-style profile file through the system's private-profile calls.
 * Buffer sizes are clamped to 32 bits.
 */
#include "os/profile_file.h"

#include <windows.h>

namespace {

// The services take a 32-bit size; a larger buffer is simply not filled past it.
DWORD clampedSize(size_t size) {
    return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(size);
}

}  // namespace

uint32_t profileGetInt(const char* section, const char* key, int32_t defaultValue,
                       const char* path) {
    return GetPrivateProfileIntA(section, key, defaultValue, path);
}

size_t profileGetString(const char* section, const char* key, const char* defaultValue, char* out,
                        size_t size, const char* path) {
    // With no room even for a terminator, the system call is skipped.
    if (size == 0) {
        return 0;
    }
    // Returns the number of characters copied, not counting the terminator.
    return GetPrivateProfileStringA(section, key, defaultValue, out, clampedSize(size), path);
}

bool profileWriteString(const char* section, const char* key, const char* value, const char* path) {
    return WritePrivateProfileStringA(section, key, value, path) != FALSE;
}
