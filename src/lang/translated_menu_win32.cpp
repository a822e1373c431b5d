/*
 * Loads a menu resource and, level by level, replaces each non-empty item text that the language
 * file translates, recursing into every submenu. Before the walk starts at the top level, the
 * file's popup counter is reset and section menu_<id> is chosen.
 */
#include "lang/translated_menu_win32.h"

#include "lang/language_file.h"
#include "lang/menu_item_win32.h"
#include "lang/menu_translation.h"

namespace {

void translateMenuLevel(LanguageFile& file, HMENU menu, bool topLevel) {
    const int itemCount = GetMenuItemCount(menu);
    for (int position = 0; position < itemCount; ++position) {
        MenuItemText item;
        // Unreadable items are skipped, but their positions still count for later items.
        if (!readMenuItem(menu, position, item)) {
            continue;
        }
        const bool hasSubmenu = item.submenu != nullptr;
        // Textless items such as separators keep their place, and their submenus are still walked
        // below.
        if (item.text[0] != '\0') {
            const uint32_t key = menuItemKey(file, topLevel, position, hasSubmenu, item.id);
            // Room for a full translation plus the accelerator part of the item.
            char translated[2 * LanguageFile::kValueSize];
            if (translateMenuItemText(file, key, item.text, translated, sizeof translated)) {
                MENUITEMINFOA change = {};
                change.cbSize = sizeof change;
                change.fMask = MIIM_STRING;
                change.dwTypeData = translated;
                // A failed update leaves the built-in text in place.
                SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &change);
            }
        }
        if (hasSubmenu) {
            translateMenuLevel(file, item.submenu, false);
        }
    }
}

}  // namespace

HMENU loadTranslatedMenu(LanguageFile& file, HINSTANCE module, UINT id) {
    HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(id));
    if (menu != nullptr && file.isActive()) {
        file.resetPopupCounter();
        file.setNumberedSection("menu", id);
        translateMenuLevel(file, menu, true);
    }
    return menu;
}

HMENU loadTranslatedMenu(UINT id) {
    return loadTranslatedMenu(languageFile(), GetModuleHandleA(nullptr), id);
}
