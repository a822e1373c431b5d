#include "os/code_page.h"

bool isAnsiLeadByte(unsigned char) {
    return false;
}
