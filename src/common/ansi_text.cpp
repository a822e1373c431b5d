#include "common/ansi_text.h"

#include "os/code_page.h"

size_t ansiHighCharLength(const char* text) {
    return isAnsiLeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}

size_t wholeCharPrefixLength(const char* text, size_t maxBytes) {
    size_t length = 0;
    while (length < maxBytes && text[length] != '\0') {
        ++length;
    }
    if (text[length] == '\0') {
        return length;
    }
    if (narrowTextIsUtf8()) {
        // Back off over continuation bytes (10xxxxxx) to the start of the
        // character the cut would split.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
        return length;
    }
    // Lead and second bytes of a double-byte code page overlap, so the
    // boundaries are only known walking from the start.
    size_t boundary = 0;
    while (boundary < maxBytes) {
        const size_t next = boundary + ansiCharLength(text + boundary);
        if (next > maxBytes) {
            break;
        }
        boundary = next;
    }
    return boundary;
}
