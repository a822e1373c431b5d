#pragma once

#include <windows.h>
#include <commdlg.h>

class ReportList;

// The platform's modeless find dialog for a report list. The owner window
// keeps the find text, so the last search is offered again, passes the
// dialog's keyboard messages through IsDialogMessage(handle()) and hands
// every findMessage() it receives to onFindMessage.
class FindDialog {
public:
    // The registered "commdlg_FindReplace" message.
    static UINT findMessage();

    // Opens the dialog unless it is open; `text` holds `textSize` characters.
    bool open(HWND owner, char* text, WORD textSize);
    // Searches on "find next"; forgets the dialog and gives the focus back to
    // the list when it closes.
    void onFindMessage(ReportList& list, HWND listWindow, LPARAM lParam);
    HWND handle() const { return dialog; }

private:
    FINDREPLACEA request = {};
    HWND dialog = nullptr;
};
