/*
 * Walks the menus built into the program through walkBuiltinMenu, recording every visit, and
 * checks their layout. It covers the main menu's five top-level popups, depth-first order with
 * separators counted in positions, the single-item stop menu and refusal of an unknown id. It also
 * checks that each context-menu command repeats its menu-bar text.
 */
#include "lang/builtin_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_ids.h"

namespace {

struct Recorder : MenuVisitor {
    std::vector<MenuItemVisit> items;
    // Keeps every visit in the order the walk makes them.
    void onMenuItem(const MenuItemVisit& item) override { items.push_back(item); }
};

std::vector<MenuItemVisit> walk(uint32_t id) {
    Recorder recorder;
    // A refused id is marked as a failure here, but whatever was recorded is still returned.
    EXPECT_TRUE(walkBuiltinMenu(id, recorder)) << id;
    return recorder.items;
}

TEST(BuiltinMenusTest, MainMenuHasFivePopupsAtPositionsZeroToFour) {
    const char* const titles[] = {"檔案(&F)", "編輯(&E)", "檢視(&V)", "選項(&O)", "說明(&H)"};
    int next = 0;
    for (const MenuItemVisit& item : walk(IDR_MAIN_MENU)) {
        if (item.topLevel) {
            // The ASSERT stops the test before titles[next] could read past the five titles.
            ASSERT_LT(next, 5);
            EXPECT_TRUE(item.hasSubmenu);
            EXPECT_EQ(item.position, next);
            EXPECT_STREQ(item.text, titles[next]);
            ++next;
        }
    }
    EXPECT_EQ(next, 5);
}

// Positions count separators; each item comes before the items of its submenu.
TEST(BuiltinMenusTest, WalksDepthFirstCountingSeparators) {
    const std::vector<MenuItemVisit> items = walk(IDR_CONTEXT_MENU);
    // 13 visits: the popup itself, then 12 items numbered 0 through 11, separators included.
    ASSERT_EQ(items.size(), 13u);
    EXPECT_TRUE(items[0].topLevel);
    EXPECT_TRUE(items[0].hasSubmenu);
    EXPECT_STREQ(items[0].text, "Popup1");
    for (size_t i = 1; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(items[i].topLevel);
        EXPECT_EQ(items[i].position, static_cast<int>(i - 1));
    }
    EXPECT_TRUE(items[3].separator);
    EXPECT_STREQ(items[3].text, "");
    EXPECT_EQ(items[12].commandId, static_cast<uint32_t>(IDM_REFRESH));
    EXPECT_STREQ(items[12].text, "重整\tF5");
}

TEST(BuiltinMenusTest, StopMenuIsOneItemAndUnknownMenusAreRefused) {
    const std::vector<MenuItemVisit> items = walk(IDR_STOP_MENU);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].commandId, static_cast<uint32_t>(IDM_STOP));
    EXPECT_STREQ(items[0].text, "停止");
    EXPECT_FALSE(items[0].hasSubmenu);

    Recorder recorder;
    // 103 names no built-in menu, so the walk returns false and visits nothing.
    EXPECT_FALSE(walkBuiltinMenu(103, recorder));
    EXPECT_TRUE(recorder.items.empty());
}

// Every command of the context menu carries the same text as in the menu bar.
TEST(BuiltinMenusTest, ContextMenuRepeatsTheMenuBarTexts) {
    const std::vector<MenuItemVisit> bar = walk(IDR_MAIN_MENU);
    for (const MenuItemVisit& item : walk(IDR_CONTEXT_MENU)) {
        if (item.separator || item.hasSubmenu) {
            continue;
        }
        SCOPED_TRACE(item.commandId);
        bool found = false;
        for (const MenuItemVisit& other : bar) {
            // Matches by command id among non-popup items; if the bar repeats a command, every
            // match must carry the same text.
            if (!other.hasSubmenu && other.commandId == item.commandId) {
                EXPECT_STREQ(other.text, item.text);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
