#pragma once

#include <cstdio>
#include <string>

#include "os/clipboard_text.h"

// A clipboard holding a fixed text, or no text at all (an image, say, or an
// empty clipboard), for the tests of whatever reads the clipboard's text.
class FakeClipboard : public ClipboardTextSource {
public:
    bool readText(char* out, size_t capacity) override {
        if (!hasText) {
            return false;
        }
        std::snprintf(out, capacity, "%s", text.c_str());
        return true;
    }

    bool hasText = true;
    std::string text;
};

// A clipboard that never has text.
class NoClipboard : public FakeClipboard {
public:
    NoClipboard() { hasText = false; }
};
