/*
 * Walks every top-level window with EnumWindows. It keeps those owned by the given process that
 * are visible, of the dialog class "#32770", and holding a child control with the given id. One
 * search feeds the first-found lookup, the polling wait and the count, with matches in enumeration
 * order.
 */
#include "support/own_windows_win32.h"

#include <vector>

namespace {

struct Search {
    DWORD processId;
    int controlId;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM context) {
    Search& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Sixteen bytes hold "#32770" and its terminator. Longer class names are cut and never compare
    // equal.
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner == search.processId && IsWindowVisible(window) &&
        lstrcmpA(className, "#32770") == 0 && GetDlgItem(window, search.controlId) != nullptr) {
        search.found.push_back(window);
    }
    // Returning TRUE keeps the enumeration going, so every match is collected.
    return TRUE;
}

Search searchFor(DWORD processId, int controlId) {
    Search search = {processId, controlId, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search;
}

}  // namespace

HWND findProcessDialog(DWORD processId, int controlId) {
    const Search search = searchFor(processId, controlId);
    // Takes the first match in enumeration order; when there are several, which one comes first is
    // not fixed.
    return search.found.empty() ? nullptr : search.found.front();
}

HWND waitForProcessDialog(DWORD processId, int controlId, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND dialog = findProcessDialog(processId, controlId)) {
            return dialog;
        }
        // The unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        // The loop polls every 20 ms.
        if (GetTickCount() - start > timeoutMs) {
            return nullptr;
        }
        Sleep(20);
    }
}

int countProcessDialogs(DWORD processId, int controlId) {
    return static_cast<int>(searchFor(processId, controlId).found.size());
}

std::string controlText(HWND dialog, int controlId) {
    char text[4096] = "";
    // The text is cut to 4095 characters. The buffer starts empty, so it stays empty if nothing is
    // copied.
    SendDlgItemMessageA(dialog, controlId, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}
