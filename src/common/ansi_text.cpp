#include "common/ansi_text.h"

#include "os/code_page.h"

size_t ansiCharLength(const char* text) {
    return isAnsiLeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}
