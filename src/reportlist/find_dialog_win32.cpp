/*
 * Wraps the platform's modeless find dialog for a report list. open creates it at most once over
 * the owner's text buffer, and onFindMessage turns its registered messages into searches on the
 * list, or, when the dialog closes, forgets the handle so that open can create it again.
 */
#include "reportlist/find_dialog_win32.h"

#include "reportlist/report_list.h"

UINT FindDialog::findMessage() {
    static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
    return message;
}

bool FindDialog::open(HWND owner, char* text, WORD textSize) {
    if (dialog != nullptr) {
        return true;
    }
    // request is a member because the modeless dialog uses the structure for as long as it stays
    // open.
    request = FINDREPLACEA{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.hInstance = GetModuleHandleA(nullptr);
    request.Flags = FR_DOWN;
    request.lpstrFindWhat = text;
    request.wFindWhatLen = textSize;
    dialog = FindTextA(&request);
    return dialog != nullptr;
}

void FindDialog::onFindMessage(ReportList& list, HWND listWindow, LPARAM lParam) {
    const FINDREPLACEA* sent = reinterpret_cast<const FINDREPLACEA*>(lParam);
    if (sent == nullptr) {
        return;
    }
    if ((sent->Flags & FR_DIALOGTERM) != 0) {
        dialog = nullptr;
        SetFocus(listWindow);
    } else if ((sent->Flags & FR_FINDNEXT) != 0) {
        list.findNext(FindRequest{static_cast<uint32_t>(sent->Flags), sent->lpstrFindWhat});
    }
}
