// A program that faults inside a handler, for the tests of ending the program
// from the crash dialog. "window" faults in a window handler, "dialog" in a
// dialog handler. When the program goes on after the fault it ends normally
// and writes its configuration file, as the real program does on closing.
#include <windows.h>

#include <cstring>

#include "app/command_line.h"
#include "app/standard_dialog_win32.h"
#include "app/window_base_win32.h"
#include "crash/crash_dialog_win32.h"
#include "hashing/file_list.h"
#include "resource_ids.h"
#include "settings/app_options.h"
#include "app/settings_pass.h"

namespace {

constexpr UINT kFault = WM_APP + 1;
constexpr UINT kClose = WM_APP + 2;

volatile uintptr_t badAddress = 0x10;

void fault() {
    *reinterpret_cast<volatile int*>(badAddress) = 1;
}

class TargetWindow : public WindowBase {
public:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case kFault:
                fault();
                return 0;
            case kClose:
            case WM_TIMER:
                // The crash dialog belongs to this window: closing it under
                // the open dialog would close the dialog too. Try again later.
                if (crashDialogBusy != 0) {
                    SetTimer(window, 1, 100, nullptr);
                } else {
                    DestroyWindow(window);
                }
                return 0;
            case WM_DESTROY:
                PostQuitMessage(0);
                return 0;
        }
        return WindowBase::windowProc(message, wParam, lParam);
    }
};

class TargetDialog : public StandardDialog {
public:
    TargetDialog() : StandardDialog(IDD_FOLDER) {}
    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case kFault:
                fault();
                return 1;
            case kClose:
                EndDialog(window, IDOK);
                return 1;
        }
        const INT_PTR result = StandardDialog::dialogProc(message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            PostMessageA(window, kFault, 0, 0);
            PostMessageA(window, kClose, 0, 0);
        }
        return result;
    }
};

void saveSettings(const ArgumentList& arguments) {
    FileList fileList;
    WindowPlacement placement = {};
    SettingsPass pass = {arguments, appOptions(), fileList, placement, false, nullptr, nullptr};
    exchangeSettings(pass, 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const ArgumentList arguments = parseCommandLine("");
    if (std::strstr(commandLine, "dialog") != nullptr) {
        TargetDialog dialog;
        dialog.doModal(nullptr);
    } else {
        TargetWindow target;
        target.initialise(nullptr);
        target.registerWindowClass(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        if (target.create(0, "target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, nullptr,
                          nullptr) == nullptr) {
            return 3;
        }
        target.postToSelf(kFault);
        target.postToSelf(kClose);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    saveSettings(arguments);
    return 0;
}
