/*
 * Tests putClipboardText and putFileOnClipboard. The caller must open the clipboard before each
 * call, and each function closes it whether it succeeds or fails. The fixture opens the clipboard
 * under a hidden window of its own and leaves "previous" on it. clipboardText reopens the
 * clipboard to read CF_TEXT back, and clipboardIsClosed asks from a second thread.
 * putFileOnClipboard returns 0 on success or a Win32 error code. When it fails after a proper
 * open, it leaves the clipboard empty.
 */
#include "os/clipboard_write.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// Runs on the probing thread. Its exit code, 1 or 0, tells whether OpenClipboard succeeded, and it
// closes again at once so the test thread can go on using the clipboard.
DWORD WINAPI tryOpenClipboard(void*) {
    if (!OpenClipboard(nullptr)) {
        return 0;
    }
    CloseClipboard();
    return 1;
}

// Whether another thread can open the clipboard, i.e. this one let it go.
bool clipboardIsClosed() {
    // The thread is waited for until it ends before its exit code is read, so the code read is the
    // one the function returned.
    HANDLE thread = CreateThread(nullptr, 0, tryOpenClipboard, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD opened = 0;
    GetExitCodeThread(thread, &opened);
    CloseHandle(thread);
    return opened == 1;
}

// A clipboard emptied by a null owner takes no data, so the tests own it
// through a window of their own.
class ClipboardTest : public testing::Test {
protected:
    void SetUp() override {
        // A STATIC control gives a window handle without registering a class. Style 0 leaves it
        // hidden.
        owner = CreateWindowA("STATIC", "clipboard owner", 0, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        ASSERT_TRUE(OpenClipboard(owner));
        // putClipboardText closes the clipboard it was handed open, so SetUp ends with the
        // clipboard closed and "previous" as the known text that later tests look for.
        ASSERT_TRUE(putClipboardText("previous"));
    }
    void TearDown() override {
        if (owner != nullptr) {
            DestroyWindow(owner);
        }
    }

    // Each call under test needs its own open, because the function closes the clipboard every
    // time.
    bool open() { return OpenClipboard(owner) != FALSE; }

    // The CF_TEXT on the clipboard, or "<none>".
    std::string clipboardText() {
        if (!OpenClipboard(owner)) {
            return "<cannot open>";
        }
        std::string text = "<none>";
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    HWND owner = nullptr;
};

TEST_F(ClipboardTest, TextRoundTripsAndTheClipboardIsClosed) {
    for (const char* text : {"D41D8CD98F00B204E9800998ECF8427E", "", "\xA4\xA4\xA4\xE5 line\r\n"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(open());
        EXPECT_TRUE(putClipboardText(text));
        EXPECT_TRUE(clipboardIsClosed());
        EXPECT_EQ(clipboardText(), text);
    }
}

TEST_F(ClipboardTest, NullTextOnlyEmpties) {
    ASSERT_TRUE(open());
    EXPECT_TRUE(putClipboardText(nullptr));
    EXPECT_TRUE(clipboardIsClosed());
    // Unlike the empty string above, a null text empties the clipboard and places no CF_TEXT.
    EXPECT_EQ(clipboardText(), "<none>");
}

TEST_F(ClipboardTest, UnopenedClipboardIsRefused) {
    // Without open() first, putClipboardText fails and putFileOnClipboard returns some nonzero
    // code, and the "previous" text from SetUp survives both.
    EXPECT_FALSE(putClipboardText("text"));
    EXPECT_EQ(clipboardText(), "previous");
    EXPECT_NE(putFileOnClipboard("C:\\does-not-matter.txt"), 0u);
    EXPECT_EQ(clipboardText(), "previous");
}

TEST_F(ClipboardTest, FileContentIsPlacedWithATerminator) {
    TempDir dir;
    for (const std::string& content :
         {std::string("hash\tfile\r\nAB12 x.txt\r\n"), std::string(), std::string(10000, 'z')}) {
        SCOPED_TRACE(content.size());
        const std::string path = dir.writeFile("report.txt", content);
        ASSERT_TRUE(open());
        EXPECT_EQ(putFileOnClipboard(path.c_str()), 0u);
        EXPECT_TRUE(clipboardIsClosed());
        EXPECT_EQ(clipboardText(), content);
    }
}

TEST_F(ClipboardTest, FailuresGiveTheCodeEmptyAndCloseTheClipboard) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;
        DWORD expected;
    };
    // dir.path("") names the temporary folder itself, and opening a folder as a file gives
    // ERROR_ACCESS_DENIED.
    const Case cases[] = {
        {"missing file", dir.path("missing.txt"), ERROR_FILE_NOT_FOUND},
        {"missing folder", dir.path("missing\\report.txt"), ERROR_PATH_NOT_FOUND},
        {"a folder", dir.path(""), ERROR_ACCESS_DENIED},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(open());
        ASSERT_TRUE(putClipboardText("previous"));
        ASSERT_TRUE(open());
        EXPECT_EQ(putFileOnClipboard(test.path.c_str()), test.expected);
        EXPECT_TRUE(clipboardIsClosed());
        EXPECT_EQ(clipboardText(), "<none>");
    }
}

TEST_F(ClipboardTest, AFileLockedByAWriterIsASharingViolation) {
    TempDir dir;
    const std::string path = dir.writeFile("locked.txt", "x");
    // Share mode 0 refuses every other open of the file while this handle is held, so the read
    // open inside putFileOnClipboard fails with ERROR_SHARING_VIOLATION. The handle is closed only
    // after the checks.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(open());
    EXPECT_EQ(putFileOnClipboard(path.c_str()), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(clipboardIsClosed());
    CloseHandle(writer);
}

}  // namespace
