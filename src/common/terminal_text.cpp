#include "common/terminal_text.h"

#include <cstddef>
#include <cstdint>

#include "common/ansi_text.h"
#include "os/code_page.h"

namespace {

bool isControl(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 character at `text` and its code point, or
// 0 for a byte that starts none (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short).
size_t utf8Character(const unsigned char* text, uint32_t& codePoint) {
    const unsigned char lead = text[0];
    size_t length;
    uint32_t lowest;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // The terminator is no continuation byte, so a cut character stops here.
        if (!isContinuation(text[i])) {
            return 0;
        }
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    if (codePoint < lowest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

void appendUtf8Safe(const char* text, std::string& out) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != '\0') {
        uint32_t codePoint = 0;
        const size_t length = utf8Character(at, codePoint);
        if (length == 0 || isControl(codePoint)) {
            out += '?';
            at += length == 0 ? 1 : length;
        } else {
            out.append(reinterpret_cast<const char*>(at), length);
            at += length;
        }
    }
}

// In a double-byte code page a character's second byte is never below 0x40,
// so a lead byte before a control character stands alone.
void appendDoubleByteSafe(const char* text, std::string& out) {
    while (*text != '\0') {
        const auto byte = static_cast<unsigned char>(text[0]);
        const auto second = static_cast<unsigned char>(text[1]);
        if (ansiCharLength(text) == 2 && second >= 0x40 && second != 0x7F) {
            out.append(text, 2);
            text += 2;
            continue;
        }
        out += isControl(byte) ? '?' : static_cast<char>(byte);
        ++text;
    }
}

}  // namespace

std::string terminalSafeText(const char* text) {
    std::string out;
    if (narrowTextIsUtf8()) {
        appendUtf8Safe(text, out);
    } else {
        appendDoubleByteSafe(text, out);
    }
    return out;
}
