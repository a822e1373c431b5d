/*
 * Reads the text, command id and submenu of one menu item, chosen by position, into a MenuItemText
 * through GetMenuItemInfoA.
 */
#include "lang/menu_item_win32.h"

bool readMenuItem(HMENU menu, int position, MenuItemText& item) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
    info.dwTypeData = item.text;
    // cch is the size of the buffer, so a longer text is cut to fit it.
    info.cch = sizeof item.text;
    // The text is emptied first, so a failed read leaves it empty.
    item.text[0] = '\0';
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) {
        return false;
    }
    // Separators and owner-drawn items report no string.
    if (info.dwTypeData == nullptr) {
        item.text[0] = '\0';
    }
    item.id = info.wID;
    item.submenu = info.hSubMenu;
    return true;
}
