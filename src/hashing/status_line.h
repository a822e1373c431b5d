#pragma once

#include <cstddef>
#include <cstdio>

// Where the file list shows what it is loading: the main window's status bar,
// or a progress line on a terminal for the command-line report.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void show(const char* text) = 0;
    // The load run is over: a transient display goes away.
    virtual void finish() {}
};

// One line on a terminal, rewritten in place and erased at the end, with its
// control characters shown as '?'. When the stream is not a terminal nothing
// at all is written, so redirected output stays clean.
class TerminalStatusLine : public StatusLine {
public:
    // `width` is the most bytes a line may take, so it never wraps.
    TerminalStatusLine(std::FILE* stream, bool isTerminal, size_t width = 79)
        : stream(stream), isTerminal(isTerminal), width(width) {}

    void show(const char* text) override;
    void finish() override;

private:
    std::FILE* stream;
    bool isTerminal;
    size_t width;
    bool shown = false;
};

// The progress line of the command-line report: standard error, drawn only
// when that is a terminal.
TerminalStatusLine& standardErrorStatusLine();
