/*
 * Runs the program's message loop. Each message is tried against the main window's accelerators,
 * then the current modeless dialog, then dialog navigation of the main window, and only then
 * translated and dispatched.
 */
#include "app/message_loop_win32.h"

bool isEditKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    if (message.wParam == VK_DELETE) {
        return true;
    }
    // The high bit of GetKeyState means Ctrl was down when the message was posted.
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    switch (message.wParam) {
        case 'A':
        case 'C':
        case 'X':
        case 'V':
            return control;
        default:
            return false;
    }
}

int runMessageLoop(HWND main, HACCEL accelerators, HWND (*modeless)()) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        // The modeless dialog is asked for each message, since it can open or close between
        // messages.
        HWND dialog = modeless != nullptr ? modeless() : nullptr;
        const bool forDialog =
            dialog != nullptr && (message.hwnd == dialog || IsChild(dialog, message.hwnd));
        if (!(forDialog && isEditKey(message)) &&
            TranslateAcceleratorA(main, accelerators, &message)) {
            continue;
        }
        if (dialog != nullptr && IsDialogMessageA(dialog, &message)) {
            continue;
        }
        if (IsDialogMessageA(main, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // GetMessageA returns 0 only for WM_QUIT, whose wParam is the exit code. After an error (-1),
    // the result is 0.
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}
