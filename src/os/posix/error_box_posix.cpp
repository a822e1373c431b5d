/*
 * Reports an error by printing the text and a newline to standard error; the first argument is
 * ignored.
 */
#include "os/error_box.h"

#include <cstdio>

void showErrorBox(void*, const char* text) {
    std::fprintf(stderr, "%s\n", text);
}
