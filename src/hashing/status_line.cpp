#include "hashing/status_line.h"

#include <cstring>
#include <string>

#include "hashing/terminal_text.h"
#include "os/terminal.h"

void TerminalStatusLine::show(const char* shownText) {
    if (!isTerminal) {
        return;
    }
    // File names may hold escape sequences that would retitle or clear the
    // terminal.
    const std::string safe = terminalSafeText(shownText);
    const char* text = safe.c_str();
    size_t length = safe.size();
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
