/*
 * Finds a submenu of a window's menu bar and sets the check mark of one item.
 */
#include "common/menu_check_win32.h"

bool setMenuCheck(HWND window, int submenuPosition, UINT commandId, bool checked) {
    HMENU menuBar = GetMenu(window);
    HMENU submenu = menuBar != nullptr ? GetSubMenu(menuBar, submenuPosition) : nullptr;
    if (submenu == nullptr) {
        return false;
    }
    // CheckMenuItem gives the item's old state, or -1 when no such command exists.
    return CheckMenuItem(submenu, commandId,
                         MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED)) !=
           static_cast<DWORD>(-1);
}
