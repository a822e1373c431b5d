/*
 * Reads the clipboard's CF_TEXT data into a caller's buffer. The clipboard is opened for the read
 * and, once open, closed on every path. systemClipboardText hands out one process-wide instance
 * behind the ClipboardTextSource interface.
 */
#include "os/clipboard_text.h"

#include <windows.h>

#include <cstring>

namespace {

class SystemClipboardText : public ClipboardTextSource {
public:
    bool readText(char* out, size_t capacity) override {
        if (!OpenClipboard(nullptr)) {
            return false;
        }
        bool found = false;
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            const char* text = static_cast<const char*>(GlobalLock(data));
            if (text != nullptr) {
                // Never past the block, even when its text lacks a terminator.
                const size_t blockSize = GlobalSize(data);
                size_t length = 0;
                // The copy stops at the first of three limits: one byte short of capacity (room
                // for the terminator), the end of the memory block, or the text's own terminator.
                // Example: capacity 8 with "hello world" copies "hello w".
                while (length < capacity - 1 && length < blockSize && text[length] != '\0') {
                    ++length;
                }
                std::memcpy(out, text, length);
                out[length] = '\0';
                found = true;
                GlobalUnlock(data);
            }
        }
        // Closed whether or not text was found, so that other programs can open the clipboard.
        CloseClipboard();
        return found;
    }
};

}  // namespace

ClipboardTextSource& systemClipboardText() {
    static SystemClipboardText source;
    return source;
}
