#include "common/error_text.h"
#include "common/show_error.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "support/own_error_box_win32.h"

namespace {

std::string formatSystemMessage(DWORD code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string message(length != 0 ? buffer : "");
    LocalFree(buffer);
    return message;
}

TEST(ErrorTextWin32Test, IsTheSystemsMessage) {
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
        SCOPED_TRACE(code);
        char text[ERROR_TEXT_SIZE] = "";
        errorText(code, text);
        EXPECT_NE(formatSystemMessage(code), "");
        EXPECT_EQ(std::string(text), formatSystemMessage(code));
    }
}

TEST(ErrorTextWin32Test, CodesWithoutAMessageAreUnknown) {
    // Bit 29 marks codes defined by applications; the system has no text.
    for (DWORD code : {0x20001234ul, 2999ul}) {
        SCOPED_TRACE(code);
        char text[ERROR_TEXT_SIZE] = "previous";
        errorText(code, text);
        EXPECT_STREQ(text, "Unknown Error");
    }
}

TEST(ErrorTextWin32Test, NetworkCodesFallBackToTheSystemsMessages) {
    // Wine has no network message library, Windows has; either way a code
    // the system knows keeps its text.
    char text[ERROR_TEXT_SIZE] = "";
    errorText(ERROR_NOT_SUPPORTED, text);
    EXPECT_EQ(std::string(text), formatSystemMessage(ERROR_NOT_SUPPORTED));
    char network[ERROR_TEXT_SIZE] = "";
    errorText(2250, network);
    EXPECT_STRNE(network, "");
}

// Reads the message box showError opens and closes it.
struct BoxSeen {
    std::string title;
    std::string text;
};
BoxSeen seen;

void CALLBACK closeErrorBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = findOwnErrorBox();
    if (box == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    char buffer[2048] = "";
    GetWindowTextA(box, buffer, sizeof buffer);
    seen.title = buffer;
    // The box's message is its static control with id 0xFFFF.
    GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
    seen.text = buffer;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

TEST(ShowErrorWin32Test, ShowsTheBoxWithTheLastErrorCode) {
    seen = BoxSeen();
    SetTimer(nullptr, 0, 50, closeErrorBox);
    SetLastError(ERROR_FILE_NOT_FOUND);
    showError(nullptr, 0);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.text, "Error 2: " + formatSystemMessage(ERROR_FILE_NOT_FOUND));
}

}  // namespace
