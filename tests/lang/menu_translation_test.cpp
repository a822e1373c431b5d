/*
 * Tests translateMenuItemText, which replaces the text of a menu item before its first tab with
 * the language file's value and keeps the rest. It also tests menuItemKey, which gives command ids
 * for plain items and numbered keys for popups.
 */
#include "lang/menu_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/language_file.h"
#include "support/temp_dir.h"

namespace {

TEST(MenuTranslationTest, TranslationKeepsTheAcceleratorPart) {
    TempDir dir;
    LanguageFile file;
    ASSERT_TRUE(file.load(dir.writeFile("m_lng.ini",
                                        "[menu_102]\r\n40026=Add files\r\n40002=Quit\r\n"
                                        "40012=Sizes\r\n40014=\r\n")
                              .c_str()));
    // All lookups below read section menu_102.
    file.setNumberedSection("menu", 102);
    const struct {
        uint32_t key;
        const char* builtin;
        bool translated;
        const char* expected;
    } cases[] = {
        {40026, "加入檔案\tF2", true, "Add files\tF2"},
        {40002, "離開", true, "Quit"},
        {40012, "a\tCtrl+A\tmore", true, "Sizes\tCtrl+A\tmore"},
        {40014, "尋找\tCtrl+F", false, ""},
        {40015, "取消所有\tCtrl+D", false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        // Starts non-empty so each case proves out is rewritten, to "" when nothing is translated.
        char out[2 * LanguageFile::kValueSize] = "unchanged";
        EXPECT_EQ(translateMenuItemText(file, test.key, test.builtin, out, sizeof out),
                  test.translated);
        EXPECT_STREQ(out, test.expected);
    }
    char small[6];
    // A 6-byte buffer holds 5 characters and the terminator, so "Add f" comes back and the call
    // still reports a translation.
    EXPECT_TRUE(translateMenuItemText(file, 40026, "x\tF2", small, sizeof small));
    EXPECT_STREQ(small, "Add f");
}

TEST(MenuTranslationTest, KeysAreCommandIdsOrPopupKeys) {
    LanguageFile file;
    EXPECT_EQ(menuItemKey(file, true, 3, false, 40041), 40041u);
    EXPECT_EQ(menuItemKey(file, false, 3, false, 40001), 40001u);
    // A top-level popup at position 2 gets 70001 + 2 = 70003.
    EXPECT_EQ(menuItemKey(file, true, 2, true, 0), 70003u);
    // Deeper popups are counted from 71001 by a counter that persists across calls on the same
    // file.
    EXPECT_EQ(menuItemKey(file, false, 0, true, 0), 71001u);
    // Plain items do not advance the counter of deeper popups.
    EXPECT_EQ(menuItemKey(file, false, 1, false, 40002), 40002u);
    // Second deeper popup, so 71002 whatever its position.
    EXPECT_EQ(menuItemKey(file, false, 7, true, 0), 71002u);
}

}  // namespace
