/*
 * Gives dialogs a default behaviour on top of DialogBase. dispatchDialogMessage sends
 * WM_INITDIALOG, WM_COMMAND and WM_NOTIFY to virtual handlers. A derived dialog therefore only
 * overrides transferData and updateControls: it gets transferData(true) to fill the controls at
 * start, transferData(false) to read them back on OK, and updateControls after each change.
 */
#include "app/standard_dialog_win32.h"

#include "app/window_helpers_win32.h"

INT_PTR StandardDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return dispatchDialogMessage(message, wParam, lParam);
}

INT_PTR StandardDialog::onCommand(int notification, WPARAM wParam, LPARAM) {
    if (notification == BN_CLICKED) {
        // The control identifier is in the low word; the notification code, taken from the high
        // word, arrives as notification.
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            transferData(false);
            EndDialog(window, IDOK);
        } else if (id == IDCANCEL) {
            EndDialog(window, IDCANCEL);
        }
        // This also runs after EndDialog.
        updateControls();
    } else if (notification == EN_CHANGE) {
        updateControls();
    }
    return 0;
}

INT_PTR StandardDialog::onInitDialog() {
    transferData(true);
    updateControls();
    centerOnScreen(window);
    return 0;
}

INT_PTR StandardDialog::onNotify(WPARAM, LPARAM) {
    return 0;
}

void StandardDialog::updateControls() {}

INT_PTR StandardDialog::dispatchDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NOTIFY:
            return onNotify(wParam, lParam);
        case WM_INITDIALOG:
            return onInitDialog();
        case WM_COMMAND:
            return onCommand(HIWORD(wParam), wParam, lParam);
    }
    // Any other message returns 0, leaving it to the default dialog handling.
    return 0;
}
