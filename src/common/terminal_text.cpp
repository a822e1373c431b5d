#include "common/terminal_text.h"

std::string terminalSafeText(const char* text) {
    std::string safe;
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        const unsigned char next = static_cast<unsigned char>(c[1]);
        if (byte < 0x20 || byte == 0x7F) {
            safe += '?';
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            safe += '?';
            ++c;
        } else {
            safe += *c;
        }
    }
    return safe;
}
