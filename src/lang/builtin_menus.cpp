/*
 * Builds the flat menu table by expanding menus.inc through macros that each produce one
 * BuiltinMenuEntry, and walks one menu of it depth first. walkBuiltinMenu finds the menuBegin
 * entry with the wanted resource id and hands the entries after it to walkLevel. walkLevel
 * recurses at each popupBegin, so a submenu's items are visited right after the item that opens
 * it.
 */
#include "lang/builtin_menus.h"

#include "resource_ids.h"

#define MENU_BEGIN(id) {MenuEntryKind::menuBegin, id, nullptr},
#define MENU_END {MenuEntryKind::menuEnd, 0, nullptr},
#define MENU_POPUP(text) {MenuEntryKind::popupBegin, 0, text},
#define MENU_POPUP_END {MenuEntryKind::popupEnd, 0, nullptr},
#define MENU_ITEM(id, text) {MenuEntryKind::item, id, text},
#define MENU_SEPARATOR {MenuEntryKind::separator, 0, nullptr},

const BuiltinMenuEntry builtinMenuEntries[] = {
#include "menus.inc"
};

#undef MENU_BEGIN
#undef MENU_END
#undef MENU_POPUP
#undef MENU_POPUP_END
#undef MENU_ITEM
#undef MENU_SEPARATOR

const size_t builtinMenuEntryCount = sizeof builtinMenuEntries / sizeof builtinMenuEntries[0];

namespace {

// Visits the level starting at `index` up to its closing entry; returns the
// index just past that entry.
size_t walkLevel(size_t index, bool topLevel, MenuVisitor& visitor) {
    // Counts every entry of this level, separators and popups included, so it is the item's index
    // in the built menu.
    int position = 0;
    while (index < builtinMenuEntryCount) {
        const BuiltinMenuEntry& entry = builtinMenuEntries[index];
        // A menuBegin also ends the level, so a walk never runs on into the next menu's entries.
        if (entry.kind == MenuEntryKind::menuEnd || entry.kind == MenuEntryKind::popupEnd ||
            entry.kind == MenuEntryKind::menuBegin) {
            return index + 1;
        }
        MenuItemVisit visit = {topLevel,
                               position++,
                               entry.kind == MenuEntryKind::separator,
                               entry.kind == MenuEntryKind::popupBegin,
                               entry.id,
                               entry.text};
        if (visit.separator) {
            // Separators reach the visitor with empty text, never with null.
            visit.text = "";
        }
        visitor.onMenuItem(visit);
        // The recursive call returns the index just past the matching popupEnd. For example,
        // popupBegin at 5, items at 6 and 7 and popupEnd at 8 give 9, where this level resumes.
        index = visit.hasSubmenu ? walkLevel(index + 1, false, visitor) : index + 1;
    }
    return index;
}

}  // namespace

bool walkBuiltinMenu(uint32_t resourceId, MenuVisitor& visitor) {
    for (size_t i = 0; i < builtinMenuEntryCount; ++i) {
        if (builtinMenuEntries[i].kind == MenuEntryKind::menuBegin &&
            builtinMenuEntries[i].id == resourceId) {
            walkLevel(i + 1, true, visitor);
            return true;
        }
    }
    return false;
}
