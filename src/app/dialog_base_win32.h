#pragma once

#include <windows.h>

#include "app/object_map.h"

// Dialogs and their objects. A dialog stays here after it ends, until its
// object is destroyed.
extern ObjectMap dialogMap;

// A modal dialog from a resource template, as an object: its messages reach
// dialogProc through one static procedure, each under the fault guard. The
// language file translates every such dialog as it opens and mirrors it
// afterwards when it asks for right-to-left.
class DialogBase {
public:
    explicit DialogBase(int dialogTemplateId = 0) : templateId(dialogTemplateId) {}
    virtual ~DialogBase();
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // Every message of the dialog; the base handles none (0).
    virtual INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam);
    // True moves the object's data into the controls, false reads them back.
    virtual void transferData(bool toControls);
    // Runs the own template; true when it ended with 1 (OK).
    virtual bool doModal(HWND parent);

    // Runs template `id` of the program's module over `parent` and returns
    // the code the dialog was ended with (-1 when it could not be shown).
    INT_PTR runModal(int id, HWND parent);
    void enableControl(int controlId, bool enable);
    // A child of the dialog with empty text and control id 0.
    HWND createControl(DWORD exStyle, const char* className, DWORD style, int x, int y, int width,
                       int height);

    static INT_PTR CALLBACK staticDialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);

    HWND window = nullptr;  // set at WM_INITDIALOG
    int templateId;
};
