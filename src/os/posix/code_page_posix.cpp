/*
 * Narrow text is always UTF-8 natively, so no byte is a lead byte.
 */
#include "os/code_page.h"

bool isAnsiLeadByte(unsigned char) {
    return false;
}

bool narrowTextIsUtf8() {
    return true;
}

const char* narrowTextEncodingName() {
    return "UTF-8";
}
