#pragma once

#include <windows.h>

#include <functional>

// Runs a test's steps inside a modal dialog: once the dialog is up, the
// script runs on its own thread, in the dialog's message loop, where it can
// read and click controls and end the dialog.
constexpr UINT SCRIPT_MESSAGE = WM_APP + 0x300;

template <class Dialog>
class Scripted : public Dialog {
public:
    using Dialog::Dialog;
    std::function<void(Scripted&)> script;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == SCRIPT_MESSAGE) {
            // The dialog shows itself only once its queue is empty: the
            // script wants it on the screen.
            ShowWindow(this->window, SW_SHOW);
            UpdateWindow(this->window);
            if (script) {
                script(*this);
            }
            return 1;
        }
        const INT_PTR result = Dialog::dialogProc(message, wParam, lParam);
        if (message == WM_INITDIALOG) {
            PostMessageA(this->window, SCRIPT_MESSAGE, 0, 0);
        }
        return result;
    }
};
