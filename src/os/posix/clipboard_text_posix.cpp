#include "os/clipboard_text.h"

namespace {

// Without a window system there is no clipboard to watch.
class NoClipboardText : public ClipboardTextSource {
public:
    bool readText(char*, size_t) override { return false; }
};

}  // namespace

ClipboardTextSource& systemClipboardText() {
    static NoClipboardText source;
    return source;
}
