#include "hashing/status_line.h"

#include <string>

#include "common/ansi_text.h"
#include "common/terminal_text.h"
#include "os/terminal.h"

void TerminalStatusLine::show(const char* shownText) {
    if (!isTerminal) {
        return;
    }
    // File names may hold escape sequences that would retitle or clear the
    // terminal.
    const std::string safe = terminalSafeText(shownText);
    const char* text = safe.c_str();
    // Never cut a character in two, in UTF-8 or a double-byte code page.
    const size_t length = wholeCharPrefixLength(text, width);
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
