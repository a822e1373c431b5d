// Shows one of the program's dialog templates as it is, for a few seconds, so
// that it can be looked at or photographed (under Xvfb: import -window root).
// Not a test: usage show_dialog <template id> [milliseconds].
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

namespace {

INT_PTR CALLBACK closeOnTimer(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_TIMER) {
        DestroyWindow(dialog);
        PostQuitMessage(0);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const int id = std::atoi(argv[1]);
    const UINT milliseconds = argc > 2 ? static_cast<UINT>(std::atoi(argv[2])) : 3000;
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), nullptr,
                                     closeOnTimer, 0);
    if (dialog == nullptr) {
        return 1;
    }
    SetWindowPos(dialog, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetTimer(dialog, 1, milliseconds, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
