#include <windows.h>

#include "support/own_error_box_win32.h"
#include "support/shown_error.h"

namespace {

std::string& seen() {
    static std::string text;
    return text;
}

void CALLBACK closeBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = findOwnErrorBox();
    if (box == nullptr) {
        return;
    }
    char buffer[2048] = "";
    // The box's message is its static control with id 0xFFFF. A box found
    // while it is still being made has no text yet: the next tick reads it.
    if (GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer) == 0 || !IsWindowVisible(box)) {
        return;
    }
    seen() += buffer;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}  // namespace

ShownError::ShownError() {
    seen().clear();
    timer = SetTimer(nullptr, 0, 50, closeBox);
}

ShownError::~ShownError() {
    KillTimer(nullptr, timer);
}

std::string ShownError::text() {
    return seen();
}
