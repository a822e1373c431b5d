/*
 * Checks setMenuCheck and the nesting of beginWaitCursor and endWaitCursor. setMenuCheck sets or
 * clears a command's check mark in one submenu of a window's menu bar, chosen by position. The
 * fixture builds a two-entry menu bar with one command in each popup and attaches it to a STATIC
 * window. Because the window owns the bar, destroying the window in TearDown also frees the menus.
 */
#include "common/menu_check_win32.h"
#include "os/wait_cursor.h"

#include <gtest/gtest.h>

namespace {

const UINT kFirstCommand = 40010;
const UINT kSecondCommand = 40020;

class MenuCheckTest : public testing::Test {
protected:
    void SetUp() override {
        HMENU bar = CreateMenu();
        first = CreatePopupMenu();
        second = CreatePopupMenu();
        AppendMenuA(first, MF_STRING, kFirstCommand, "First");
        AppendMenuA(second, MF_STRING, kSecondCommand, "Second");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(first), "File");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(second), "View");
        window = CreateWindowA("STATIC", "menu", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, bar,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { DestroyWindow(window); }

    // Reads the mark by command id, so it works whichever popup is passed as long as that popup
    // holds the command.
    bool isChecked(HMENU menu, UINT command) {
        return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    HWND window = nullptr;
    HMENU first = nullptr;
    HMENU second = nullptr;
};

TEST_F(MenuCheckTest, SetsAndClearsTheMarkInTheNamedSubmenu) {
    EXPECT_TRUE(setMenuCheck(window, 1, kSecondCommand, true));
    EXPECT_TRUE(isChecked(second, kSecondCommand));
    EXPECT_FALSE(isChecked(first, kFirstCommand));
    EXPECT_TRUE(setMenuCheck(window, 1, kSecondCommand, false));
    EXPECT_FALSE(isChecked(second, kSecondCommand));
}

TEST_F(MenuCheckTest, WrongSubmenuOrWindowChangesNothing) {
    // Submenu 0 holds no kSecondCommand and there is no submenu 2, so both calls must fail without
    // marking anything.
    EXPECT_FALSE(setMenuCheck(window, 0, kSecondCommand, true));
    EXPECT_FALSE(setMenuCheck(window, 2, kSecondCommand, true));
    EXPECT_FALSE(isChecked(second, kSecondCommand));
    // A window created with no menu at all must also give false.
    HWND plain = CreateWindowA("STATIC", "no menu", 0, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    EXPECT_FALSE(setMenuCheck(plain, 0, kFirstCommand, true));
    DestroyWindow(plain);
}

TEST(WaitCursorTest, NestedCallsRestoreTheFirstCursorAtTheLastEnd) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursor(nullptr, IDC_WAIT);
    SetCursor(arrow);
    beginWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    // This begin is nested inside the first. Its end must keep the wait cursor; only the outer end
    // restores the arrow.
    beginWaitCursor();
    endWaitCursor();
    EXPECT_EQ(GetCursor(), wait);
    endWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
    // An end without a begin leaves the cursor alone.
    endWaitCursor();
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
