#pragma once

#include "app/dialog_base_win32.h"

// A dialog with one handler per kind of message. A derived dialogProc handles
// its own messages first and ends by returning dispatchDialogMessage.
class StandardDialog : public DialogBase {
public:
    using DialogBase::DialogBase;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A click on OK reads the controls back and ends the dialog with 1, one on
    // Cancel ends it with 2; after every click and every edit change the
    // controls are brought up to date.
    virtual INT_PTR onCommand(int notification, WPARAM wParam, LPARAM lParam);
    // Fills the controls, brings them up to date and centres the dialog.
    virtual INT_PTR onInitDialog();
    virtual INT_PTR onNotify(WPARAM wParam, LPARAM lParam);
    // Enables and disables controls after a change; the base does nothing.
    virtual void updateControls();

    INT_PTR dispatchDialogMessage(UINT message, WPARAM wParam, LPARAM lParam);
};
