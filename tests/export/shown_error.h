#pragma once

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>

#include "support/own_error_box_win32.h"
#endif

// Catches what showError shows while it lives: the message box's text on
// Windows (this process's box is closed at once), the standard-error line elsewhere.
class ShownError {
public:
#ifdef _WIN32
    ShownError() {
        seen().clear();
        timer = SetTimer(nullptr, 0, 50, closeBox);
    }
    ~ShownError() {
        KillTimer(nullptr, timer);
    }
    std::string text() {
        return seen();
    }

private:
    static std::string& seen() {
        static std::string text;
        return text;
    }
    static void CALLBACK closeBox(HWND, UINT, UINT_PTR, DWORD) {
        HWND box = findOwnErrorBox();
        if (box == nullptr) {
            return;
        }
        char buffer[2048] = "";
        // The box's message is its static control with id 0xFFFF.
        GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
        seen() += buffer;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    UINT_PTR timer;
#else
    ShownError() {
        testing::internal::CaptureStderr();
    }
    ~ShownError() {
        if (!taken) {
            testing::internal::GetCapturedStderr();
        }
    }
    std::string text() {
        taken = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool taken = false;
#endif
};
