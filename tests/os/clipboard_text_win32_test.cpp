/*
 * Tests systemClipboardText().readText, which copies the clipboard's CF_TEXT into a buffer, cut to
 * fit. putText first sets the clipboard through the Win32 API directly.
 */
#include "os/clipboard_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void putText(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // For an empty string no data is set, so the clipboard is left emptied with no CF_TEXT at all.
    if (!text.empty()) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block);
    }
    CloseClipboard();
}

TEST(ClipboardTextWin32Test, ReadsTheClipboardsTextCutToTheBuffer) {
    putText("hash 900150983cd24fb0d6963f7d28e17f72");
    char out[255] = "";
    ASSERT_TRUE(systemClipboardText().readText(out, sizeof out));
    EXPECT_STREQ(out, "hash 900150983cd24fb0d6963f7d28e17f72");

    putText(std::string(300, 'x'));
    ASSERT_TRUE(systemClipboardText().readText(out, sizeof out));
    // A 255-byte buffer holds 254 characters and the terminator, so the 300-character text comes
    // back cut to 254.
    EXPECT_EQ(std::string(out), std::string(254, 'x'));

    // An empty clipboard offers no text and leaves the buffer alone.
    putText("");
    std::strcpy(out, "kept");
    EXPECT_FALSE(systemClipboardText().readText(out, sizeof out));
    EXPECT_STREQ(out, "kept");
}

}  // namespace
