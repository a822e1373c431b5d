#include "lang/string_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lang/language_file.h"
#include "os/builtin_string.h"
#include "resource_ids.h"
#include "support/ansi_text.h"
#include "support/temp_dir.h"

namespace {

std::string builtin(uint32_t id) {
    char text[4096];
    loadBuiltinString(id, text, sizeof text);
    return text;
}

// Each test gets its own cache; the process-wide one never goes away.
struct StringCacheTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    std::unique_ptr<StringCache> cache{new StringCache(file)};

    void useLanguageFile(const std::string& contents) {
        ASSERT_TRUE(file.load(dir.writeFile("t_lng.ini", contents).c_str()));
    }
};

TEST_F(StringCacheTest, BuiltinTextsWithoutALanguageFile) {
    const char* text = cache->get(IDS_NOT_AVAILABLE);
    EXPECT_STREQ(text, "N / A");
    EXPECT_EQ(cache->get(IDS_NOT_AVAILABLE), text);
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME)), ansiFromUtf8("檔名"));
    EXPECT_EQ(cache->entryCount(), 2u);
    EXPECT_EQ(cache->bytesUsed(), std::string("N / A").size() + 1 + builtin(1001).size() + 1);
}

TEST_F(StringCacheTest, TranslationReplacesTheTextButTheFlagAsksForTheBuiltinOne) {
    useLanguageFile("[strings]\r\n13=n/a\r\n1001=Name\r\n");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "n/a");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE | UNTRANSLATED_FLAG), "N / A");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "n/a");
    EXPECT_STREQ(cache->get(IDS_COLUMN_FILE_NAME), "Name");
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME | UNTRANSLATED_FLAG)), builtin(1001));
    EXPECT_EQ(cache->entryCount(), 4u);
}

TEST_F(StringCacheTest, EmptyOrMissingKeysAndOtherSectionsKeepTheBuiltinText) {
    useLanguageFile("[general]\r\n13=general\r\n[strings]\r\n13=\r\n[dialog_105]\r\n14=x\r\n");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "N / A");
    EXPECT_EQ(std::string(cache->get(IDS_LOADING)), builtin(IDS_LOADING));
}

TEST_F(StringCacheTest, IdsWithoutTextAreEmptyAndNeverCached) {
    useLanguageFile("[strings]\r\n20000=only translated\r\n");
    EXPECT_STREQ(cache->get(3), "");
    EXPECT_STREQ(cache->get(3 | UNTRANSLATED_FLAG), "");
    EXPECT_STREQ(cache->get(20000 | UNTRANSLATED_FLAG), "");
    EXPECT_EQ(cache->entryCount(), 0u);
    // A translation gives text even to an id the program has none for.
    EXPECT_STREQ(cache->get(20000), "only translated");
    EXPECT_EQ(cache->entryCount(), 1u);
}

TEST_F(StringCacheTest, TableHoldsAtMost256Ids) {
    std::string contents = "[strings]\r\n";
    for (int id = 20000; id < 20257; ++id) {
        contents += std::to_string(id) + "=t" + std::to_string(id) + "\r\n";
    }
    useLanguageFile(contents);
    const char* first = cache->get(20000);
    for (int id = 20001; id < 20256; ++id) {
        ASSERT_EQ(std::string(cache->get(id)), "t" + std::to_string(id));
    }
    EXPECT_EQ(cache->entryCount(), 256u);
    EXPECT_STREQ(cache->get(20256), "");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "");
    // Texts cached before stay where they were.
    EXPECT_EQ(cache->get(20000), first);
    EXPECT_STREQ(first, "t20000");
}

// A text goes in while bytes in use + its length + 2 stay below the pool size.
TEST_F(StringCacheTest, PoolTakesATextOnlyWhileItFits) {
    const std::string longest(4095, 'a');
    std::string contents = "[strings]\r\n";
    for (int id = 20000; id < 20007; ++id) {
        contents += std::to_string(id) + "=" + longest + "\r\n";
    }
    contents += "20100=" + std::string(4094, 'b') + "\r\n";
    contents += "20101=" + std::string(4093, 'c') + "\r\n";
    contents += "20102=d\r\n";
    useLanguageFile(contents);
    for (int id = 20000; id < 20007; ++id) {
        ASSERT_EQ(std::string(cache->get(id)), longest);
    }
    ASSERT_EQ(cache->bytesUsed(), 7u * 4096u);
    EXPECT_STREQ(cache->get(20100), "");
    EXPECT_EQ(std::string(cache->get(20101)), std::string(4093, 'c'));
    EXPECT_EQ(cache->bytesUsed(), 32766u);
    EXPECT_STREQ(cache->get(20102), "");
    EXPECT_EQ(cache->entryCount(), 8u);
}

TEST_F(StringCacheTest, ValuesAreCutTo4095Characters) {
    useLanguageFile("[strings]\r\n20000=" + std::string(5000, 'x') + "\r\n");
    EXPECT_EQ(std::string(cache->get(20000)), std::string(4095, 'x'));
}

TEST(GetStringTest, UsesTheProcessWideCacheAndLanguageFile) {
    ASSERT_FALSE(languageFile().isActive());
    const char* text = getString(IDS_NOT_AVAILABLE);
    EXPECT_STREQ(text, "N / A");
    EXPECT_EQ(getString(IDS_NOT_AVAILABLE), text);
    EXPECT_STREQ(getString(2), "");

    TempDir dir;
    ASSERT_TRUE(
        languageFile().load(dir.writeFile("g_lng.ini", "[strings]\r\n12=Stop?\r\n").c_str()));
    const std::string translated = getString(IDS_STOP_QUESTION);
    const std::string untranslated = getString(IDS_STOP_QUESTION | UNTRANSLATED_FLAG);
    languageFile().clear();
    EXPECT_EQ(translated, "Stop?");
    EXPECT_EQ(untranslated, builtin(IDS_STOP_QUESTION));
}

}  // namespace
