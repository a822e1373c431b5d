/*
 * Builds a real dialog with OK, Cancel and a label holding a nested static window. It then checks
 * that translateDialog sets the caption and each descendant's text from the file's dialog_<id>
 * section. Texts whose key is missing or empty are kept, and nothing changes while no file is
 * loaded. The overload without a file must read the shared languageFile() and currentTemplateId.
 */
#include "lang/dialog_translation_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_template_win32.h"
#include "lang/language_file.h"
#include "support/ansi_from_utf8.h"
#include "support/temp_dir.h"

namespace {

std::string windowText(HWND window) {
    // Texts longer than 4095 bytes would be cut; these tests use short ones.
    char text[4096] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A dialog with an OK button, a label, a Cancel button and, inside the label,
// a window of its own that is a descendant but not a child of the dialog.
struct DialogTranslationTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    HWND dialog = nullptr;
    HWND nested = nullptr;

    void SetUp() override {
        DialogTemplate dialogTemplate("原標題", 200, 100);
        dialogTemplate.addControl(IDOK, 0x80, BS_DEFPUSHBUTTON, 10, 70, 50, 14, "確定");
        dialogTemplate.addControl(IDCANCEL, 0x80, BS_PUSHBUTTON, 70, 70, 50, 14, "取消");
        dialogTemplate.addControl(1005, 0x82, SS_LEFT, 10, 10, 100, 30, "轉換:");
        dialog = dialogTemplate.create();
        ASSERT_NE(dialog, nullptr);
        // Its parent is the label, not the dialog, so only a walk over all descendants reaches id
        // 1200.
        nested = CreateWindowExA(0, "STATIC", "inner", WS_CHILD | WS_VISIBLE, 2, 2, 20, 10,
                                 GetDlgItem(dialog, 1005), reinterpret_cast<HMENU>(1200),
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nested, nullptr);
    }
    void TearDown() override {
        if (dialog != nullptr) {
            DestroyWindow(dialog);
        }
    }
    void useLanguageFile(const std::string& contents) {
        // Writes the text to d_lng.ini in the temporary folder and loads it, so each test sets its
        // own translations.
        ASSERT_TRUE(file.load(dir.writeFile("d_lng.ini", contents).c_str()));
    }
};

TEST_F(DialogTranslationTest, TranslatesCaptionAndEveryDescendantById) {
    useLanguageFile(
        "[dialog_300]\r\ncaption=Title\r\n1=\r\n2=Cancel\r\n1005=Translator:\r\n1200=Nested\r\n"
        "[dialog_301]\r\ncaption=Wrong\r\n1=Wrong\r\n");
    translateDialog(file, dialog, 300);
    EXPECT_EQ(windowText(dialog), "Title");
    // Untranslated texts come back in the ANSI code page, so the expectation is converted the same
    // way.
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), ansiFromUtf8("確定"));
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDCANCEL)), "Cancel");
    EXPECT_EQ(windowText(GetDlgItem(dialog, 1005)), "Translator:");
    EXPECT_EQ(windowText(nested), "Nested");
}

TEST_F(DialogTranslationTest, MissingCaptionKeyKeepsTheTitle) {
    useLanguageFile("[dialog_300]\r\n1=OK\r\n");
    translateDialog(file, dialog, 300);
    EXPECT_EQ(windowText(dialog), ansiFromUtf8("原標題"));
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), "OK");
}

TEST_F(DialogTranslationTest, InactiveFileChangesNothing) {
    // file was never loaded in this test, so it is inactive.
    translateDialog(file, dialog, 300);
    EXPECT_EQ(windowText(dialog), ansiFromUtf8("原標題"));
    EXPECT_EQ(windowText(nested), "inner");
}

TEST_F(DialogTranslationTest, RunsLanguageFileUsesTheCurrentTemplateId) {
    ASSERT_TRUE(languageFile().load(
        dir.writeFile("g_lng.ini", "[dialog_301]\r\ncaption=Opened\r\n").c_str()));
    currentTemplateId = 301;
    translateDialog(dialog);
    // The shared file and id are reset before checking, so later tests start with no file loaded
    // and template 0.
    languageFile().clear();
    currentTemplateId = 0;
    EXPECT_EQ(windowText(dialog), "Opened");
}

}  // namespace
