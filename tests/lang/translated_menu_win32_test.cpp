/*
 * Tests loadTranslatedMenu, which loads a menu resource and replaces item texts from the language
 * file section named after the menu id. Commands are keyed by command id, top-level popups by
 * 70001 plus their position, and deeper popups by a count from 71001. The text after a tab in the
 * built-in item is kept, submenus stay attached, and missing or empty values leave the built-in
 * text.
 */
#include "lang/translated_menu_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/language_file.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/temp_dir.h"

namespace {

std::string textAt(HMENU menu, int position) {
    char text[4096] = "";
    // Reads by position, so popups are reached the same way as commands.
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

struct TranslatedMenuTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    // The test executable's own module, where the menu resources live.
    HINSTANCE module = GetModuleHandleA(nullptr);

    void useLanguageFile(const std::string& contents) {
        ASSERT_TRUE(file.load(dir.writeFile("m_lng.ini", contents).c_str()));
    }
};

TEST_F(TranslatedMenuTest, WithoutALanguageFileTheBuiltinMenuLoads) {
    HMENU menu = loadTranslatedMenu(file, module, IDR_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    EXPECT_EQ(textAt(menu, 0), ansiFromUtf8("檔案(&F)"));
    EXPECT_EQ(textAt(GetSubMenu(menu, 0), 0), ansiFromUtf8("加入檔案\tF2"));
    DestroyMenu(menu);
    // An id with no menu resource gives nullptr.
    EXPECT_EQ(loadTranslatedMenu(file, module, 12345), nullptr);
}

TEST_F(TranslatedMenuTest, MainMenuTranslatesPopupsAndCommandsKeepingAccelerators) {
    useLanguageFile(
        "[menu_102]\r\n70001=File\r\n70005=Help\r\n40026=Add files\r\n40002=Quit\r\n"
        "40014=\r\n40041=not here\r\n"
        "[menu_109]\r\n40041=Stop\r\n"
        "[menu_104]\r\n70001=Context\r\n40004=Refresh\r\n");
    HMENU menu = loadTranslatedMenu(file, module, IDR_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(textAt(menu, 0), "File");
    // Position 1 has no key 70002 in the file, so its built-in text stays.
    EXPECT_EQ(textAt(menu, 1), ansiFromUtf8("編輯(&E)"));
    EXPECT_EQ(textAt(menu, 4), "Help");

    HMENU fileMenu = GetSubMenu(menu, 0);
    ASSERT_NE(fileMenu, nullptr);
    EXPECT_EQ(GetMenuItemCount(fileMenu), 9);
    // The accelerator part after the tab, "\tF2", is kept.
    EXPECT_EQ(textAt(fileMenu, 0), "Add files\tF2");
    EXPECT_EQ(GetMenuItemID(fileMenu, 0), static_cast<UINT>(IDM_ADD_FILES));
    EXPECT_EQ(textAt(fileMenu, 1), ansiFromUtf8("加入資料夾\tF3"));
    EXPECT_EQ(textAt(fileMenu, 8), "Quit");
    // Replacing a popup's text keeps its submenu.
    for (int position = 0; position < 5; ++position) {
        EXPECT_NE(GetSubMenu(menu, position), nullptr) << position;
    }
    EXPECT_EQ(textAt(GetSubMenu(menu, 1), 0), ansiFromUtf8("尋找\tCtrl+F"));
    DestroyMenu(menu);

    HMENU stop = loadTranslatedMenu(file, module, IDR_STOP_MENU);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(textAt(stop, 0), "Stop");
    DestroyMenu(stop);

    HMENU context = loadTranslatedMenu(file, module, IDR_CONTEXT_MENU);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(textAt(context, 0), "Context");
    // The context menu reads menu_104; item 11 keeps its "\tF5".
    EXPECT_EQ(textAt(GetSubMenu(context, 0), 11), "Refresh\tF5");
    DestroyMenu(context);
}

// Deeper popups are numbered from 71001 depth first, each before its own
// submenu, and the numbering restarts with every load.
TEST_F(TranslatedMenuTest, NestedPopupsAreNumberedDepthFirst) {
    useLanguageFile(
        "[menu_900]\r\n70001=tA\r\n71001=tB\r\n71002=tC\r\n71003=tD\r\n70003=tE\r\n"
        "71004=tF\r\n100=t100\r\n101=t101\r\n103=t103\r\n104=t104\r\n");
    // Loading twice proves the count restarts: otherwise the second load would start at 71005.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        HMENU menu = loadTranslatedMenu(file, module, 900);
        ASSERT_NE(menu, nullptr);
        HMENU a = GetSubMenu(menu, 0);
        HMENU b = GetSubMenu(a, 1);
        HMENU e = GetSubMenu(menu, 2);
        ASSERT_TRUE(a && b && e);
        EXPECT_EQ(textAt(menu, 0), "tA");
        EXPECT_EQ(textAt(a, 0), "t100\tF9");
        EXPECT_EQ(textAt(a, 1), "tB");
        EXPECT_EQ(textAt(b, 0), "tC");
        EXPECT_EQ(textAt(GetSubMenu(b, 0), 0), "t101");
        EXPECT_EQ(textAt(a, 2), "tD");
        // D's item has no key in the file, so its built-in text stays.
        EXPECT_EQ(textAt(GetSubMenu(a, 2), 0), "d1");
        EXPECT_EQ(textAt(menu, 2), "tE");
        EXPECT_EQ(textAt(e, 0), "tF");
        EXPECT_EQ(textAt(GetSubMenu(e, 0), 0), "t103");
        EXPECT_EQ(textAt(menu, 3), "t104");
        DestroyMenu(menu);
    }
}

TEST(TranslatedMenuGlobalTest, UsesTheRunsLanguageFile) {
    TempDir dir;
    ASSERT_TRUE(
        languageFile().load(dir.writeFile("g_lng.ini", "[menu_109]\r\n40041=Halt\r\n").c_str()));
    // This overload uses the process-wide language file and module; the file is cleared before the
    // checks so later tests find none active.
    HMENU stop = loadTranslatedMenu(IDR_STOP_MENU);
    languageFile().clear();
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(textAt(stop, 0), "Halt");
    DestroyMenu(stop);
}

}  // namespace
