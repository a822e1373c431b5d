#include "hashing/status_line.h"

#include <cstring>

#include "os/terminal.h"

void TerminalStatusLine::show(const char* text) {
    if (!isTerminal) {
        return;
    }
    size_t length = std::strlen(text);
    if (length > width) {
        length = width;
        // Never cut a UTF-8 character in two.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    // Back to the line's start, the text, then erase what a longer text left.
    std::fputc('\r', stream);
    std::fwrite(text, 1, length, stream);
    std::fputs("\x1b[K", stream);
    std::fflush(stream);
    shown = true;
}

void TerminalStatusLine::finish() {
    if (!isTerminal || !shown) {
        return;
    }
    std::fputs("\r\x1b[K", stream);
    std::fflush(stream);
    shown = false;
}

TerminalStatusLine& standardErrorStatusLine() {
    static TerminalStatusLine line(stderr, standardErrorIsTerminal());
    return line;
}
