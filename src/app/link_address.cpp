/*
 * Checks an address against three lowercase prefixes, lowering only the address's letters. An
 * address shorter than a prefix fails at its terminator, which no prefix character matches.
 */
#include "app/link_address.h"

#include <cstddef>

namespace {

bool startsWithNoCase(const char* text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isSafeLinkAddress(const char* address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://") ||
           startsWithNoCase(address, "mailto:");
}
