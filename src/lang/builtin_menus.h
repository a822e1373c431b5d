#pragma once

#include <cstddef>
#include <cstdint>

// The program's menus as data, from the same source as the menu resources, so
// that the native build knows every menu text too. The table is flat: each
// menu runs from a menuBegin entry (its resource id) to its menuEnd entry, and
// each submenu from the popupBegin entry that opens it (its text) to the
// matching popupEnd.
enum class MenuEntryKind { menuBegin, menuEnd, popupBegin, popupEnd, item, separator };

struct BuiltinMenuEntry {
    MenuEntryKind kind;
    uint32_t id;       // resource id of a menuBegin, command id of an item
    const char* text;  // popups and items; UTF-8, a TAB before the accelerator
};

extern const BuiltinMenuEntry builtinMenuEntries[];
extern const size_t builtinMenuEntryCount;

// One menu item as seen when a menu is walked: `position` counts every entry of
// its level from 0 (separators included).
struct MenuItemVisit {
    bool topLevel;
    int position;
    bool separator;
    bool hasSubmenu;
    uint32_t commandId;
    const char* text;
};

// Receives the items of one menu, depth first, each item before its submenu.
class MenuVisitor {
public:
    virtual ~MenuVisitor() = default;
    virtual void onMenuItem(const MenuItemVisit& item) = 0;
};

// Walks the built-in menu with this resource id. False when there is none.
bool walkBuiltinMenu(uint32_t resourceId, MenuVisitor& visitor);
