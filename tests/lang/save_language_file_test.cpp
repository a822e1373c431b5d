// The program's own language file, from its menus, dialogs and string table:
// natively from the built-in tables, on Windows from the module's resources.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ini_entries.h"
#include "lang/language_file.h"
#include "lang/language_file_writer.h"
#include "os/builtin_string.h"
#include "support/ansi_from_utf8.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

TEST(SaveLanguageFileTest, HoldsTheSameSectionsKeysAndValuesAsTheExpectedFile) {
    TempDir dir;
    const std::string path = dir.path("program_lng.ini");
    ASSERT_TRUE(saveLanguageFile(path.c_str()));
    EXPECT_FALSE(languageFile().isActive());

    // The expected file is UTF-8; the Windows program writes its ANSI code page.
    const std::string expected = readFileBytes(GOLDEN_LANGUAGE_FILE);
    ASSERT_FALSE(expected.empty()) << GOLDEN_LANGUAGE_FILE;
    EXPECT_EQ(iniEntries(readFileBytes(path)), iniEntries(ansiFromUtf8(expected)));
}

TEST(SaveLanguageFileTest, WritingAgainLeavesTheFileUnchanged) {
    TempDir dir;
    const std::string path = dir.path("twice_lng.ini");
    ASSERT_TRUE(saveLanguageFile(path.c_str()));
    const std::string first = readFileBytes(path);
    ASSERT_TRUE(saveLanguageFile(path.c_str()));
    EXPECT_EQ(readFileBytes(path), first);
}

// A file written for translators, loaded untouched, translates every string
// to exactly its built-in text.
TEST(SaveLanguageFileTest, EveryStringReadsBackAsItsBuiltInText) {
    TempDir dir;
    const std::string path = dir.path("round_lng.ini");
    ASSERT_TRUE(saveLanguageFile(path.c_str()));
    LanguageFile file;
    ASSERT_TRUE(file.load(path.c_str()));
    file.setSection("strings");
    int compared = 0;
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        char builtin[LanguageFile::kValueSize];
        if (loadBuiltinString(id, builtin, sizeof builtin) == 0) {
            continue;
        }
        char read[LanguageFile::kValueSize];
        EXPECT_TRUE(file.lookupTranslation(id, read, sizeof read)) << id;
        EXPECT_STREQ(read, builtin) << id;
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// Without a path the file goes beside the program, where it is loaded from.
TEST(SaveLanguageFileTest, DefaultFileIsTheOneLoadedAtStartUp) {
    char path[LanguageFile::kPathSize];
    ASSERT_TRUE(defaultLanguageFilePath(path, sizeof path));
    std::remove(path);
    ASSERT_TRUE(saveLanguageFile());
    EXPECT_FALSE(languageFile().isActive());
    EXPECT_TRUE(loadLanguageFile());
    char text[LanguageFile::kValueSize];
    languageFile().setNumberedSection("menu", 109);
    EXPECT_TRUE(languageFile().lookupTranslation(40041, text, sizeof text));
    EXPECT_EQ(std::string(text), ansiFromUtf8("停止"));
    languageFile().clear();
    EXPECT_EQ(std::remove(path), 0);
}

}  // namespace
