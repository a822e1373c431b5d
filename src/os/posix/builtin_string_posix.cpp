/*
 * Looks up string-table texts in a compiled-in table built from string_table.inc, cutting each to
 * fit the caller's buffer.
 */
#include "os/builtin_string.h"

#include <cstring>

#include "resource_ids.h"

namespace {

struct BuiltinString {
    uint32_t id;
    const char* text;
};

const BuiltinString kStrings[] = {
#define STRING_ENTRY(id, text) {id, text},
#include "string_table.inc"
#undef STRING_ENTRY
};

}  // namespace

size_t loadBuiltinString(uint32_t id, char* out, size_t size) {
    if (size == 0) {
        return 0;
    }
    out[0] = '\0';
    for (const BuiltinString& entry : kStrings) {
        if (entry.id == id) {
            size_t length = std::strlen(entry.text);
            // With size 8, a 12-character text is cut to 7 characters plus the terminator.
            if (length > size - 1) {
                length = size - 1;
            }
            std::memcpy(out, entry.text, length);
            out[length] = '\0';
            return length;
        }
    }
    return 0;
}
