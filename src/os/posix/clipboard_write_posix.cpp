/*
 * No clipboard exists natively: both writes fail, the file form with ENOTSUP.
 */
#include "os/clipboard_write.h"

#include <cerrno>

bool putClipboardText(const char*) {
    return false;
}

uint32_t putFileOnClipboard(const char*) {
    return ENOTSUP;
}
