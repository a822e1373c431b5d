/*
 * Exercises LanguageFile. load accepts a path by its name, marks the file active and reads rtl,
 * charset and translator fields from [general]. lookupTranslation reads keys by text or number
 * from the section chosen with setSection or setNumberedSection, and gives false with an empty
 * output for missing or empty values. popupKey numbers menu popups, clear returns the object to
 * its inactive state, and the free loadLanguageFile loads the file beside the program into the
 * shared languageFile().
 */
#include "lang/language_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/sibling_path.h"
#include "os/module_path.h"
#include "support/temp_dir.h"

namespace {

TEST(LanguageFileTest, MissingFileLeavesNothingActive) {
    TempDir dir;
    LanguageFile file;
    // A missing file makes load fail and leaves filePath empty.
    EXPECT_FALSE(file.load(dir.path("absent_lng.ini").c_str()));
    EXPECT_FALSE(file.isActive());
    EXPECT_STREQ(file.filePath(), "");
    // The lookup writes an empty string even when it fails, so "unchanged" must be gone.
    char out[16] = "unchanged";
    EXPECT_FALSE(file.lookupTranslation("caption", out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(LanguageFileTest, ReadsTheGeneralSection) {
    TempDir dir;
    const std::string path = dir.writeFile("a_lng.ini",
                                           "[general]\r\n"
                                           "rtl=1\r\n"
                                           "charset=big5\r\n"
                                           "TranslatorName=Mei\r\n"
                                           "TranslatorURL=http://example.invalid/\r\n");
    LanguageFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    EXPECT_TRUE(file.isActive());
    EXPECT_EQ(std::string(file.filePath()), path);
    EXPECT_TRUE(file.rightToLeft());
    EXPECT_STREQ(file.charset(), "big5");
    EXPECT_STREQ(file.translatorName(), "Mei");
    EXPECT_STREQ(file.translatorUrl(), "http://example.invalid/");

    // clear drops every general setting, so rtl is off and charset reads empty again.
    file.clear();
    EXPECT_FALSE(file.isActive());
    EXPECT_FALSE(file.rightToLeft());
    EXPECT_STREQ(file.charset(), "");
}

TEST(LanguageFileTest, OnlyTheValueOneTurnsRightToLeftOn) {
    const struct {
        const char* line;
        bool rightToLeft;
    } cases[] = {
        {"rtl=1", true}, {"rtl=2", false},   {"rtl=0", false},
        {"rtl=", false}, {"rtl=yes", false}, {"", false},
    };
    TempDir dir;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        // One file name is rewritten for each case and loaded by a fresh LanguageFile; the empty
        // case has no rtl key at all.
        const std::string path =
            dir.writeFile("rtl_lng.ini", std::string("[general]\r\n") + test.line + "\r\n");
        LanguageFile file;
        ASSERT_TRUE(file.load(path.c_str()));
        EXPECT_EQ(file.rightToLeft(), test.rightToLeft);
    }
}

TEST(LanguageFileTest, GeneralTextsAreCutToTheirBuffers) {
    TempDir dir;
    const std::string longName(100, 'n');
    const std::string longUrl(300, 'u');
    const std::string path = dir.writeFile(
        "long_lng.ini", "[general]\r\ncharset=" + longName + "\r\nTranslatorName=" + longName +
                            "\r\nTranslatorURL=" + longUrl + "\r\n");
    LanguageFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    // Longer values are cut rather than refused: 100-byte charset and name come back as 62 bytes,
    // the 300-byte URL as 254.
    EXPECT_EQ(std::string(file.charset()), longName.substr(0, 62));
    EXPECT_EQ(std::string(file.translatorName()), longName.substr(0, 62));
    EXPECT_EQ(std::string(file.translatorUrl()), longUrl.substr(0, 254));
}

TEST(LanguageFileTest, LooksUpTheCurrentSectionByTextOrNumber) {
    TempDir dir;
    const std::string path = dir.writeFile("l_lng.ini",
                                           "[strings]\r\n13=n/a\r\n14=\r\n"
                                           "[dialog_105]\r\ncaption=About\r\n1=OK\r\n"
                                           "[menu_102]\r\n70001=File\r\n");
    LanguageFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    char out[LanguageFile::kValueSize];

    // The section stays `general` until a caller chooses another.
    EXPECT_FALSE(file.lookupTranslation(13, out, sizeof out));
    // Selecting [strings] makes key 13 visible.
    file.setSection("strings");
    EXPECT_TRUE(file.lookupTranslation(13, out, sizeof out));
    EXPECT_STREQ(out, "n/a");
    // An empty value counts as missing: false with an empty output, so a caller keeps its built-in
    // text.
    EXPECT_FALSE(file.lookupTranslation(14, out, sizeof out));
    EXPECT_STREQ(out, "");
    // A text key and a numeric key name the same entry; 15 exists in neither form.
    EXPECT_FALSE(file.lookupTranslation("15", out, sizeof out));

    // Selects [dialog_105], the section that setSection("dialog_105") names directly further down.
    file.setNumberedSection("dialog", 105);
    EXPECT_TRUE(file.lookupTranslation("caption", out, sizeof out));
    EXPECT_STREQ(out, "About");
    EXPECT_TRUE(file.lookupTranslation(1, out, sizeof out));
    EXPECT_STREQ(out, "OK");

    file.setNumberedSection("menu", 102);
    EXPECT_TRUE(file.lookupTranslation(70001, out, sizeof out));
    EXPECT_STREQ(out, "File");

    // A 3-byte buffer keeps two characters and the terminator, so "About" becomes "Ab" while the
    // lookup still returns true.
    char small[3];
    file.setSection("dialog_105");
    EXPECT_TRUE(file.lookupTranslation("caption", small, sizeof small));
    EXPECT_STREQ(small, "Ab");
}

// Only the name is checked, so a folder of that name is a language file that
// holds nothing.
TEST(LanguageFileTest, FolderOfThatNameIsActiveButEmpty) {
    TempDir dir;
    const std::string path = dir.makeDir("folder_lng.ini");
    LanguageFile file;
    const bool loaded = file.load(path.c_str());
    const bool rightToLeft = file.rightToLeft();
    const std::string charset = file.charset();
    char out[LanguageFile::kValueSize] = "unchanged";
    file.setSection("strings");
    // Nothing can be read from a folder, so the lookup fails and empties out.
    const bool found = file.lookupTranslation(13, out, sizeof out);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(rightToLeft);
    EXPECT_EQ(charset, "");
    EXPECT_FALSE(found);
    EXPECT_STREQ(out, "");
}

TEST(LanguageFileTest, PopupKeysNumberTopLevelByPositionDeeperLevelsInOrder) {
    LanguageFile file;
    // Top-level popups get 70001 plus their position, whatever the order of calls: position 0
    // gives 70001, position 4 gives 70005.
    EXPECT_EQ(file.popupKey(true, 0), 70001u);
    // Deeper popups ignore their position and count up from 71001 in call order: 71001, 71002,
    // then 71003.
    EXPECT_EQ(file.popupKey(false, 5), 71001u);
    EXPECT_EQ(file.popupKey(false, 0), 71002u);
    EXPECT_EQ(file.popupKey(true, 4), 70005u);
    EXPECT_EQ(file.popupKey(false, 2), 71003u);
    // resetPopupCounter restarts the deeper count at 71001; top-level keys depend on position
    // only.
    file.resetPopupCounter();
    EXPECT_EQ(file.popupKey(false, 2), 71001u);
}

// The run's file is "<program minus extension>_lng.ini" beside the program.
TEST(LanguageFileTest, LoadLanguageFileLooksBesideTheProgram) {
    char modulePath[260];
    char expected[260];
    ASSERT_TRUE(getModulePath(modulePath, sizeof modulePath));
    // siblingPath replaces the program's extension with "_lng.ini", giving the file
    // loadLanguageFile should find.
    ASSERT_TRUE(siblingPath(modulePath, "_lng.ini", expected, sizeof expected));

    // Before the file exists, loading fails and the shared file stays inactive.
    EXPECT_FALSE(loadLanguageFile());
    EXPECT_FALSE(languageFile().isActive());

    FILE* out = std::fopen(expected, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("[general]\r\nTranslatorName=Beside\r\n", out);
    std::fclose(out);
    const bool loaded = loadLanguageFile();
    const std::string path = languageFile().filePath();
    const std::string name = languageFile().translatorName();
    // The file is removed and the shared languageFile() cleared before checking, so later tests
    // see no file beside the program.
    std::remove(expected);
    languageFile().clear();

    EXPECT_TRUE(loaded);
    EXPECT_EQ(path, expected);
    EXPECT_EQ(name, "Beside");
}

}  // namespace
