#include "process/normalize_module_path.h"

#include "common/find_substring.h"

#include <cstring>

namespace {

// Joins a head of `headLength` bytes and a tail into `out`, or empties it
// and gives false when the whole does not fit.
bool joinPath(const char* head, size_t headLength, const char* tail, char* out, size_t size) {
    if (size == 0) {
        return false;
    }
    const size_t tailLength = strlen(tail);
    if (headLength + tailLength >= size) {
        out[0] = '\0';
        return false;
    }
    memmove(out, head, headLength);
    memmove(out + headLength, tail, tailLength + 1);
    return true;
}

}  // namespace

bool normalizeModulePathWith(const char* in, const char* windowsFolder, char* out, size_t size) {
    if (in[0] != '\0' && in[1] == ':') {
        return joinPath("", 0, in, out, size);
    }
    // ':' is never the second byte of a double-byte character, so a byte
    // search finds only real colons.
    if (in[0] != '\0' && in[1] != '\0') {
        const char* colon = strchr(in + 2, ':');
        if (colon != nullptr) {
            return joinPath("", 0, colon - 1, out, size);
        }
    }
    static const char systemRoot[] = "\\systemroot";
    const int found = findSubstringNoCase(in, systemRoot);
    if (found >= 0) {
        return joinPath(windowsFolder, strlen(windowsFolder), in + found + strlen(systemRoot), out,
                        size);
    }
    if (in[0] == '\\') {
        return joinPath(windowsFolder, strnlen(windowsFolder, 2), in, out, size);
    }
    return joinPath("", 0, in, out, size);
}
