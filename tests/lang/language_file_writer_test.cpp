/*
 * Drives writeLanguageFile with ScriptedSource. Its menus and dialogs callbacks call the writer's
 * menu and dialog methods, and its string table answers loadString. Each run writes w_lng.ini in a
 * temporary folder and is compared entry by entry through iniEntries, which ignores blank lines
 * and line ends. The tests cover menu keys, skipped dialogs, dropped controls, the range of string
 * ids, keeping existing translations, values that must read back unchanged, and failure on a path
 * that cannot be written.
 */
#include "lang/language_file_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ini_entries.h"
#include "lang/language_file.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

using Entries = std::vector<std::string>;

// Plays the menus and dialogs a test scripts, and a small string table.
struct ScriptedSource : LanguageTextSource {
    std::function<void(LanguageFileWriter&)> menus = [](LanguageFileWriter&) {};
    std::function<void(LanguageFileWriter&)> dialogs = [](LanguageFileWriter&) {};
    std::map<uint32_t, std::string> strings;
    std::vector<uint32_t> askedIds;

    void writeMenus(LanguageFileWriter& writer) override { menus(writer); }
    void writeDialogs(LanguageFileWriter& writer) override { dialogs(writer); }
    size_t loadString(uint32_t id, char* out, size_t size) override {
        askedIds.push_back(id);
        const auto found = strings.find(id);
        // Unknown ids give an empty text and a size of 0, which the writer treats as no string.
        const std::string text = found != strings.end() ? found->second : "";
        // snprintf cuts to the caller's buffer and terminates it, while the return value stays the
        // full length.
        snprintf(out, size, "%s", text.c_str());
        return text.size();
    }
};

// Dialog ids the writer must skip, ended by 0.
const uint32_t kSkip107[] = {107, 0};

struct LanguageFileWriterTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    ScriptedSource source;
    std::string path = dir.path("w_lng.ini");

    Entries write() {
        // Whatever it held before, the file object must be inactive after writing.
        EXPECT_TRUE(writeLanguageFile(file, path.c_str(), source, kSkip107));
        EXPECT_FALSE(file.isActive());
        return iniEntries(readFileBytes(path));
    }
};

TEST_F(LanguageFileWriterTest, MenuItemsLoseTheirAcceleratorAndPopupsGetNumberedKeys) {
    source.menus = [](LanguageFileWriter& writer) {
        writer.beginMenu(900);
        // Arguments are top level, position, popup, command id and text; A at top-level position 0
        // becomes 70001.
        writer.writeMenuItem(true, 0, true, 0, "A");
        // Text from the first tab on is dropped, so "a1\tF9" is written as 100=a1.
        writer.writeMenuItem(false, 0, false, 100, "a1\tF9");
        // A deeper popup: its position 1 is ignored and it takes 71001.
        writer.writeMenuItem(false, 1, true, 0, "B");
        writer.writeMenuItem(false, 0, true, 0, "C");
        // Cut at the first of two tabs, leaving "c1".
        writer.writeMenuItem(false, 0, false, 101, "c1\tCtrl+C\tx");
        // A separator writes no key but keeps its position, so E at position 2 becomes 70003.
        writer.writeMenuItem(true, 1, false, 0, "");  // separator
        writer.writeMenuItem(true, 2, true, 0, "E");
        writer.writeMenuItem(false, 0, true, 0, "F");
        // Numbering of deeper popups starts again in every menu.
        writer.beginMenu(901);
        // After beginMenu(901), G is 70001 again and H restarts at 71001.
        writer.writeMenuItem(true, 0, true, 0, "G");
        writer.writeMenuItem(false, 0, true, 0, "H");
    };
    // Every written file starts with [general] and empty translator keys.
    EXPECT_EQ(write(), (Entries{"[general]", "TranslatorName=", "TranslatorURL=", "[menu_900]",
                                "70001=A", "100=a1", "71001=B", "71002=C", "101=c1", "70003=E",
                                "71003=F", "[menu_901]", "70001=G", "71001=H"}));
}

TEST_F(LanguageFileWriterTest, WritesCaptionsAndTitledControlsOfDialogsNotSkipped) {
    const struct {
        int id;
        const char* className;
        const char* text;
    } controls[] = {
        {1, "Button", "OK"},
        {0, "Static", "no id"},
        {-1, "Static", "no id either"},
        {1002, "Static", ""},
        {1003, "SysDateTimePick32", "2024/1/1"},
        {1004, "SYSDATETIMEPICK32", "2024/1/2"},
        {1005, "sysdatetimepick", "close to it"},
        {65535, "Edit", "text"},
    };
    source.dialogs = [&](LanguageFileWriter& writer) {
        // beginDialog returns true when the dialog is to be written.
        ASSERT_TRUE(writer.beginDialog(105));
        writer.writeDialogCaption("Title");
        for (const auto& control : controls) {
            writer.writeDialogControl(control.id, control.className, control.text);
        }
        // 107 is in kSkip107, so beginDialog refuses it and nothing is written for it.
        EXPECT_FALSE(writer.beginDialog(107));
        ASSERT_TRUE(writer.beginDialog(112));
        // An empty caption writes no caption key.
        writer.writeDialogCaption("");
        writer.writeDialogControl(1, "Button", "OK");
    };
    // Dropped: ids 0 and -1, empty text, and classes equal to "SysDateTimePick32" in any case;
    // "sysdatetimepick" differs and is kept, as is id 65535.
    EXPECT_EQ(write(), (Entries{"[general]", "TranslatorName=", "TranslatorURL=", "[dialog_105]",
                                "caption=Title", "1=OK", "1005=close to it", "65535=text",
                                "[dialog_112]", "1=OK"}));
}

TEST_F(LanguageFileWriterTest, TriesEveryStringIdUpTo65535) {
    // 65536 lies past the range and is never asked for, and 7 with empty text writes no key.
    source.strings = {{0, "zero"}, {7, ""}, {1001, "File"}, {65535, "last"}, {65536, "beyond"}};
    EXPECT_EQ(write(), (Entries{"[general]", "TranslatorName=", "TranslatorURL=", "[strings]",
                                "0=zero", "1001=File", "65535=last"}));
    // 65536 requests, running from 0 up to 65535.
    ASSERT_EQ(source.askedIds.size(), 65536u);
    EXPECT_EQ(source.askedIds.front(), 0u);
    EXPECT_EQ(source.askedIds.back(), 65535u);
}

TEST_F(LanguageFileWriterTest, KeepsTranslationsInPlaceAndFillsMissingOrEmptyKeys) {
    // An existing file whose translator name, key order and unknown keys must survive.
    dir.writeFile("w_lng.ini",
                  "[general]\r\nTranslatorName=Mei\r\n"
                  "[strings]\r\n5=\r\n4=Count\r\nnote=kept\r\n");
    source.strings = {{4, "built-in 4"}, {5, "built-in 5"}, {6, "built-in 6"}};
    // The empty 5 is filled in place with built-in text, 4 keeps its translation, and the new 6
    // follows the section's existing keys.
    EXPECT_EQ(write(), (Entries{"[general]", "TranslatorName=Mei", "TranslatorURL=", "[strings]",
                                "5=built-in 5", "4=Count", "note=kept", "6=built-in 6"}));
}

// The reader strips blanks and one pair of quotes around a value; whatever
// the writer writes must read back as the text it was given.
TEST_F(LanguageFileWriterTest, EveryValueReadsBackUnchanged) {
    // Quotes or blanks at either end, which the reader would otherwise strip on loading.
    const char* const values[] = {
        "plain",  "\", selected %d\"", "'single'", "\"",
        "\"open", "close\"",           " leading", "trailing ",
        "\"\"",   "in \"the\" middle", "'mixed\"",
    };
    for (uint32_t id = 0; id < sizeof values / sizeof values[0]; ++id) {
        source.strings[id] = values[id];
    }
    write();
    // Reads the written file back through the same reader the program uses.
    ASSERT_TRUE(file.load(path.c_str()));
    file.setSection("strings");
    for (uint32_t id = 0; id < sizeof values / sizeof values[0]; ++id) {
        char out[LanguageFile::kValueSize];
        EXPECT_TRUE(file.lookupTranslation(id, out, sizeof out)) << values[id];
        EXPECT_STREQ(out, values[id]);
    }
}

TEST_F(LanguageFileWriterTest, UnwritableFileIsReportedAndLeavesNoFileActive) {
    source.strings = {{1, "one"}};
    // The folder was never created, so the file cannot be opened.
    const std::string missingFolder = dir.path("missing") + "/w_lng.ini";
    EXPECT_FALSE(writeLanguageFile(file, missingFolder.c_str(), source, kSkip107));
    EXPECT_FALSE(file.isActive());
    // An empty path fails as well.
    EXPECT_FALSE(writeLanguageFile(file, "", source, kSkip107));
}

}  // namespace
