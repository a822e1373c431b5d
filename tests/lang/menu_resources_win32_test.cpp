/*
 * Checks that the menu and accelerator resources compiled into the test executable agree with the
 * built-in tables. Each of the three menu resources is loaded and flattened by flattenResourceMenu
 * into parallel lists of MenuItemVisit records and ANSI texts. Those lists are compared item by
 * item with what walkBuiltinMenu reports to a Flattener. The accelerator table is copied out and
 * matched entry by entry, in order, against a fixed list of bindings.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/builtin_menus.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"

namespace {

// One item of a real menu, flattened the way walkBuiltinMenu visits it.
struct Flattener : MenuVisitor {
    // Parallel to texts: texts[i] is the text of items[i].
    std::vector<MenuItemVisit> items;
    std::vector<std::string> texts;
    void onMenuItem(const MenuItemVisit& item) override {
        items.push_back(item);
        // Converted from UTF-8 because the resource side is read with the ANSI functions, so both
        // lists hold texts in the ANSI code page.
        texts.push_back(ansiFromUtf8(item.text));
    }
};

// Walks depth first: a popup is recorded before the items of its submenu, positions restart at 0
// in each submenu, and only the outermost call marks items topLevel.
void flattenResourceMenu(HMENU menu, bool topLevel, std::vector<MenuItemVisit>& items,
                         std::vector<std::string>& texts) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // 4096 bytes, with cch set to match, so longer item texts come back cut.
        char text[4096] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        info.dwTypeData = text;
        info.cch = sizeof text;
        // On failure the assertion returns from this helper only, leaving the lists short; the
        // size check in the test then fails.
        ASSERT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
        const bool separator = (info.fType & MFT_SEPARATOR) != 0;
        const bool hasSubmenu = info.hSubMenu != nullptr;
        items.push_back({topLevel, position, separator, hasSubmenu,
                         hasSubmenu || separator ? 0 : info.wID, nullptr});
        // Separators always get an empty text, whatever the buffer holds.
        texts.push_back(separator ? "" : text);
        if (hasSubmenu) {
            flattenResourceMenu(info.hSubMenu, false, items, texts);
        }
    }
}

// The menu resources and the table the native build uses come from one
// source; this proves the resource compiler saw the same items and texts.
TEST(MenuResourcesTest, ResourcesMatchTheBuiltinTable) {
    for (UINT id : {IDR_MAIN_MENU, IDR_CONTEXT_MENU, IDR_STOP_MENU}) {
        SCOPED_TRACE(id);
        Flattener expected;
        // Stops if the built-in table has no menu for this id.
        ASSERT_TRUE(walkBuiltinMenu(id, expected));
        // Loaded from the test executable's own module, so the menu resources must be linked into
        // the test binary.
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
        ASSERT_NE(menu, nullptr);
        std::vector<MenuItemVisit> items;
        std::vector<std::string> texts;
        flattenResourceMenu(menu, true, items, texts);
        // Destroyed before comparing; the lists already hold copies of everything checked.
        DestroyMenu(menu);
        // Asserted rather than expected, so indexing both lists below stays in range.
        ASSERT_EQ(items.size(), expected.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            const MenuItemVisit& want = expected.items[i];
            EXPECT_EQ(items[i].topLevel, want.topLevel);
            EXPECT_EQ(items[i].position, want.position);
            EXPECT_EQ(items[i].separator, want.separator);
            EXPECT_EQ(items[i].hasSubmenu, want.hasSubmenu);
            // Command ids are compared only for plain commands, since the resource side stores 0
            // for the others.
            if (!want.separator && !want.hasSubmenu) {
                EXPECT_EQ(items[i].commandId, want.commandId);
            }
            EXPECT_EQ(texts[i], expected.texts[i]);
        }
    }
}

// Entries are compared by position, so the resource must list the bindings in exactly this order.
TEST(MenuResourcesTest, AcceleratorTableBindsTheListedKeys) {
    struct Binding {
        BYTE flags;
        WORD key;
        WORD command;
    };
    const Binding expected[] = {
        {FVIRTKEY, VK_F2, IDM_ADD_FILES},
        {FVIRTKEY, VK_F3, IDM_ADD_FOLDER},
        {FVIRTKEY, VK_F4, IDM_ADD_PROCESS_FILES},
        {FVIRTKEY, VK_F5, IDM_REFRESH},
        {FVIRTKEY, VK_F7, IDM_COPY_MD5},
        {FVIRTKEY, VK_F8, IDM_COPY_SHA1},
        {FVIRTKEY | FCONTROL, 'A', IDM_SELECT_ALL},
        {FVIRTKEY | FCONTROL, 'C', IDM_COPY_SELECTED},
        {FVIRTKEY | FCONTROL, 'D', IDM_DESELECT_ALL},
        {FVIRTKEY | FCONTROL, 'F', IDM_FIND},
        {FVIRTKEY | FCONTROL, 'S', IDM_SAVE_SELECTED},
        {FVIRTKEY | FCONTROL, 'X', IDM_CLEAR_ALL},
        {FVIRTKEY | FCONTROL, VK_ADD, IDM_AUTO_SIZE_COLUMNS},
        {FVIRTKEY | FALT, VK_RETURN, IDM_PROPERTIES},
    };
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    ACCEL accels[32];
    // Room for 32 entries; the return value is the number copied, which must equal the 14
    // expected.
    const int count = CopyAcceleratorTableA(table, accels, 32);
    // The table can go once its entries are copied into accels.
    DestroyAcceleratorTable(table);
    ASSERT_EQ(count, static_cast<int>(sizeof expected / sizeof expected[0]));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Bit 0x80 is masked off, so only the listed flag bits have to match.
        EXPECT_EQ(accels[i].fVirt & ~0x80, expected[i].flags);
        EXPECT_EQ(accels[i].key, expected[i].key);
        EXPECT_EQ(accels[i].cmd, expected[i].command);
    }
}

}  // namespace
