#pragma once

#include <cstddef>

// Where the clipboard's plain text comes from, so the marking of hashes can
// be tested with any text.
class ClipboardTextSource {
public:
    virtual ~ClipboardTextSource() = default;
    // Copies at most `capacity` - 1 characters of the text and a terminator.
    // False, leaving `out` alone, when the clipboard cannot be opened or holds
    // no text.
    virtual bool readText(char* out, size_t capacity) = 0;
};

// The system clipboard's CF_TEXT on Windows; natively there is none and the
// source never has text.
ClipboardTextSource& systemClipboardText();
