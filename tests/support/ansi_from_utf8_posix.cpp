/*
 * Passes the text through as is; only the Windows build converts.
 */
#include "support/ansi_from_utf8.h"

std::string ansiFromUtf8(const std::string& utf8) {
    return utf8;
}
