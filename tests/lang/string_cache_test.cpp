/*
 * Tests StringCache, which returns a text by id from a language file's [strings] section, or else
 * the built-in text, and keeps each returned text at a fixed address. Each test gets a fresh cache
 * over its own LanguageFile, loaded after the cache exists. The cases cover the flag asking for
 * the built-in text, a table of at most 256 ids, a byte pool with overflowing texts kept outside
 * it, and values cut to 4095 characters. They also cover format texts, taken only when their
 * conversions match. getString and getFormatString go through the process-wide cache and language
 * file.
 */
#include "lang/string_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lang/language_file.h"
#include "os/builtin_string.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/temp_dir.h"

namespace {

std::string builtin(uint32_t id) {
    char text[4096];
    // 4096 bytes hold the longest built-in text, 4095 characters and the terminator.
    loadBuiltinString(id, text, sizeof text);
    return text;
}

// Each test gets its own cache; the process-wide one never goes away.
struct StringCacheTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    // Built before the file is loaded; the later tests show lookups see what useLanguageFile loads
    // afterwards.
    std::unique_ptr<StringCache> cache{new StringCache(file)};

    void useLanguageFile(const std::string& contents) {
        ASSERT_TRUE(file.load(dir.writeFile("t_lng.ini", contents).c_str()));
    }
};

TEST_F(StringCacheTest, BuiltinTextsWithoutALanguageFile) {
    const char* text = cache->get(IDS_NOT_AVAILABLE);
    EXPECT_STREQ(text, "N / A");
    // The same pointer on a repeat lookup: the text is cached, not copied again.
    EXPECT_EQ(cache->get(IDS_NOT_AVAILABLE), text);
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME)), ansiFromUtf8("檔名"));
    EXPECT_EQ(cache->entryCount(), 2u);
    // Each pooled text uses its length plus 1 byte for the terminator.
    EXPECT_EQ(cache->bytesUsed(), std::string("N / A").size() + 1 + builtin(1001).size() + 1);
}

TEST_F(StringCacheTest, TranslationReplacesTheTextButTheFlagAsksForTheBuiltinOne) {
    useLanguageFile("[strings]\r\n13=n/a\r\n1001=Name\r\n");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "n/a");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE | UNTRANSLATED_FLAG), "N / A");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "n/a");
    EXPECT_STREQ(cache->get(IDS_COLUMN_FILE_NAME), "Name");
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME | UNTRANSLATED_FLAG)), builtin(1001));
    // Plain and flagged lookups are cached separately: two ids times two forms gives 4.
    EXPECT_EQ(cache->entryCount(), 4u);
}

TEST_F(StringCacheTest, EmptyOrMissingKeysAndOtherSectionsKeepTheBuiltinText) {
    // Key 13 counts only in [strings], and there its empty value is ignored too.
    useLanguageFile("[general]\r\n13=general\r\n[strings]\r\n13=\r\n[dialog_105]\r\n14=x\r\n");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "N / A");
    EXPECT_EQ(std::string(cache->get(IDS_LOADING)), builtin(IDS_LOADING));
}

TEST_F(StringCacheTest, IdsWithoutTextAreEmptyAndNeverCached) {
    useLanguageFile("[strings]\r\n20000=only translated\r\n");
    // No built-in text and no translation: the result is empty and nothing is stored.
    EXPECT_STREQ(cache->get(3), "");
    EXPECT_STREQ(cache->get(3 | UNTRANSLATED_FLAG), "");
    // The flag asks only for the built-in text, and id 20000 has none.
    EXPECT_STREQ(cache->get(20000 | UNTRANSLATED_FLAG), "");
    EXPECT_EQ(cache->entryCount(), 0u);
    // A translation gives text even to an id the program has none for.
    EXPECT_STREQ(cache->get(20000), "only translated");
    EXPECT_EQ(cache->entryCount(), 1u);
}

// Beyond 256 ids the texts are kept outside the table, each once, and stay
// where they are.
TEST_F(StringCacheTest, TableHoldsAtMost256IdsAndLaterTextsStillCome) {
    std::string contents = "[strings]\r\n";
    // 257 ids, 20000 through 20256: one more than the table holds.
    for (int id = 20000; id < 20257; ++id) {
        contents += std::to_string(id) + "=t" + std::to_string(id) + "\r\n";
    }
    useLanguageFile(contents);
    const char* first = cache->get(20000);
    for (int id = 20001; id < 20256; ++id) {
        ASSERT_EQ(std::string(cache->get(id)), "t" + std::to_string(id));
    }
    // The first 256 texts fill the table without overflowing.
    EXPECT_EQ(cache->entryCount(), 256u);
    EXPECT_EQ(cache->overflowCount(), 0u);
    const char* later = cache->get(20256);
    EXPECT_STREQ(later, "t20256");
    EXPECT_STREQ(cache->get(IDS_NOT_AVAILABLE), "N / A");
    // 20256 and IDS_NOT_AVAILABLE both arrive after the table is full, so both go outside it.
    EXPECT_EQ(cache->overflowCount(), 2u);
    // A repeated lookup finds the outside copy instead of adding another.
    EXPECT_EQ(cache->get(20256), later);
    EXPECT_EQ(cache->overflowCount(), 2u);
    // An id without text is still empty and kept nowhere.
    EXPECT_STREQ(cache->get(3), "");
    EXPECT_EQ(cache->overflowCount(), 2u);
    EXPECT_EQ(cache->entryCount(), 256u);
    // Texts cached before stay where they were.
    EXPECT_EQ(cache->get(20000), first);
    EXPECT_STREQ(first, "t20000");
}

// A text goes into the pool while bytes in use + its length + 2 stay below
// the pool size; one that does not fit is kept outside it, never lost.
TEST_F(StringCacheTest, PoolTakesATextOnlyWhileItFits) {
    // Seven 4095-character texts take 7 × 4096 = 28672 bytes. 20100 needs 28672 + 4094 + 2 =
    // 32768, not below a 32768-byte pool, so it goes outside. 20101 needs 32767 and fits, bringing
    // the pool to 32766.
    const std::string longest(4095, 'a');
    std::string contents = "[strings]\r\n";
    for (int id = 20000; id < 20007; ++id) {
        contents += std::to_string(id) + "=" + longest + "\r\n";
    }
    contents += "20100=" + std::string(4094, 'b') + "\r\n";
    contents += "20101=" + std::string(4093, 'c') + "\r\n";
    contents += "20102=d\r\n";
    contents += "1001=" + std::string(4000, 'e') + "\r\n";
    useLanguageFile(contents);
    for (int id = 20000; id < 20007; ++id) {
        ASSERT_EQ(std::string(cache->get(id)), longest);
    }
    ASSERT_EQ(cache->bytesUsed(), 7u * 4096u);
    const char* outside = cache->get(20100);
    EXPECT_EQ(std::string(outside), std::string(4094, 'b'));
    EXPECT_EQ(cache->overflowCount(), 1u);
    EXPECT_EQ(std::string(cache->get(20101)), std::string(4093, 'c'));
    EXPECT_EQ(cache->bytesUsed(), 32766u);
    // "d" needs 32766 + 1 + 2 = 32769, so it goes outside too.
    EXPECT_STREQ(cache->get(20102), "d");
    // A column title after the pool filled up: the translation, and the
    // built-in text beside it.
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME)), std::string(4000, 'e'));
    EXPECT_EQ(std::string(cache->get(IDS_COLUMN_FILE_NAME | UNTRANSLATED_FLAG)), builtin(1001));
    // Only pooled texts count as entries here: the seven long ones plus 20101.
    EXPECT_EQ(cache->entryCount(), 8u);
    // Outside: 20100, 20102, and both the translated and built-in texts of 1001.
    EXPECT_EQ(cache->overflowCount(), 4u);
    EXPECT_EQ(cache->get(20100), outside);
    EXPECT_EQ(std::string(outside), std::string(4094, 'b'));
}

TEST_F(StringCacheTest, ValuesAreCutTo4095Characters) {
    useLanguageFile("[strings]\r\n20000=" + std::string(5000, 'x') + "\r\n");
    // A 5000-character value is cut to 4095 characters.
    EXPECT_EQ(std::string(cache->get(20000)), std::string(4095, 'x'));
}

// Texts used as printf formats: a translation is taken only when it reads
// the same arguments as the built-in text.
TEST_F(StringCacheTest, FormatTextsFallBackToTheBuiltinTextUnlessTheArgumentsMatch) {
    const struct {
        uint32_t id;
        const char* translation;
        bool taken;
    } cases[] = {
        {IDS_LOADING, "Loading %s", true},     {IDS_LOADING, "%s%s%s%s%s%s%s%s", false},
        {IDS_LOADING, "%p.%p", false},         {IDS_LOADING, "%n%n", false},
        {IDS_LOADING, "no conversion", false}, {IDS_LOADING_PERCENT, "Loading %3d%%: %.200s", true},
        {IDS_LOADING_PERCENT, "%s %d", false}, {IDS_LOADING_PERCENT, "%d%", false},
        {IDS_FILE_COUNT, "%d files", true},    {IDS_FILE_COUNT, "%s files", false},
        {IDS_NOT_AVAILABLE, "n/a", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.translation);
        // A new cache per case, so no text cached by an earlier case can answer.
        cache.reset(new StringCache(file));
        useLanguageFile("[strings]\r\n" + std::to_string(test.id) + "=" + test.translation +
                        "\r\n");
        const std::string expected = test.taken ? test.translation : builtin(test.id);
        EXPECT_EQ(std::string(cache->getFormat(test.id)), expected);
        // The plain lookup still gives the translation, for texts not formatted.
        EXPECT_STREQ(cache->get(test.id), test.translation);
        EXPECT_EQ(std::string(cache->getFormat(test.id | UNTRANSLATED_FLAG)), builtin(test.id));
    }
}

TEST(GetStringTest, UsesTheProcessWideCacheAndLanguageFile) {
    // Needs no process-wide file to be active, so tests that load one must clear it.
    ASSERT_FALSE(languageFile().isActive());
    const char* text = getString(IDS_NOT_AVAILABLE);
    EXPECT_STREQ(text, "N / A");
    EXPECT_EQ(getString(IDS_NOT_AVAILABLE), text);
    // Id 2 has no text, so the result is empty.
    EXPECT_STREQ(getString(2), "");

    TempDir dir;
    ASSERT_TRUE(
        languageFile().load(dir.writeFile("g_lng.ini", "[strings]\r\n12=Stop?\r\n").c_str()));
    // Copied into strings before clear(), so later tests find no active file whatever the checks
    // report.
    const std::string translated = getString(IDS_STOP_QUESTION);
    const std::string untranslated = getString(IDS_STOP_QUESTION | UNTRANSLATED_FLAG);
    languageFile().clear();
    EXPECT_EQ(translated, "Stop?");
    EXPECT_EQ(untranslated, builtin(IDS_STOP_QUESTION));
}

TEST(GetStringTest, FormatTextsComeThroughTheSameCache) {
    TempDir dir;
    ASSERT_TRUE(languageFile().load(
        dir.writeFile("f_lng.ini", "[strings]\r\n15=%n%n\r\n11=Crypto error %d\r\n").c_str()));
    // The translation of 15, "%n%n", is refused, so the built-in format comes back.
    const std::string refused = getFormatString(IDS_LOADING_PERCENT);
    const std::string taken = getFormatString(IDS_CRYPTO_ERROR);
    languageFile().clear();
    EXPECT_EQ(refused, builtin(IDS_LOADING_PERCENT));
    EXPECT_EQ(taken, "Crypto error %d");
}

}  // namespace
