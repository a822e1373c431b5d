#include "os/builtin_string.h"

#include <windows.h>

size_t loadBuiltinString(uint32_t id, char* out, size_t size) {
    if (size == 0) {
        return 0;
    }
    out[0] = '\0';
    // String resources hold 16-bit ids; a larger id would alias a lower one.
    if (id > 0xFFFF) {
        return 0;
    }
    const int length = LoadStringA(GetModuleHandleA(nullptr), id, out,
                                   static_cast<int>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
    if (length <= 0) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(length);
}
