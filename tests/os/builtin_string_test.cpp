/*
 * Tests loadBuiltinString, which copies the text stored under a resource id into a caller's buffer
 * and returns the number of bytes it copied. kTable is built from the same string_table.inc that
 * defines the texts, so every listed id is checked against its source text after ansiFromUtf8 puts
 * it in the narrow encoding. The other tests fix a few texts that callers copy byte for byte, show
 * that ids with no text give an empty result, and show that a short buffer cuts the text.
 */
#include "os/builtin_string.h"

#include <gtest/gtest.h>

#include <string>

#include "resource_ids.h"
#include "support/ansi_from_utf8.h"

namespace {

struct TableEntry {
    uint32_t id;
    const char* utf8;
};

// Each STRING_ENTRY line of the included table expands to one {id, text} initializer, so the array
// holds exactly the table's entries.
const TableEntry kTable[] = {
#define STRING_ENTRY(id, text) {id, text},
#include "string_table.inc"
#undef STRING_ENTRY
};

// Natively this reads the UTF-8 table; on Windows the module's string
// resources, which must come out as the same texts in the ANSI code page.
TEST(BuiltinStringTest, EveryEntryLoadsAsItsSourceText) {
    for (const TableEntry& entry : kTable) {
        SCOPED_TRACE(entry.id);
        char text[4096];
        const std::string expected = ansiFromUtf8(entry.utf8);
        // An empty expected text would let a failed load, which gives an empty text and 0, pass
        // both checks below.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(loadBuiltinString(entry.id, text, sizeof text), expected.size());
        EXPECT_EQ(std::string(text), expected);
    }
}

TEST(BuiltinStringTest, TextsThatOtherCodeQuotesByteForByte) {
    char text[4096];
    loadBuiltinString(IDS_NOT_AVAILABLE, text, sizeof text);
    EXPECT_STREQ(text, "N / A");
    loadBuiltinString(IDS_SELECTED_COUNT, text, sizeof text);
    EXPECT_EQ(std::string(text), ansiFromUtf8("\", 已選取 %d 個\""));
    loadBuiltinString(IDS_LOADING_PERCENT, text, sizeof text);
    EXPECT_EQ(std::string(text), ansiFromUtf8("載入 %d%%... %s"));
}

TEST(BuiltinStringTest, IdsWithoutTextGiveAnEmptyText) {
    const uint32_t ids[] = {
        0, 1, 3, 17, 500, 508, 1000, 1013, 1104, 65535, 0x10000 + IDS_NOT_AVAILABLE};
    for (uint32_t id : ids) {
        SCOPED_TRACE(id);
        // The buffer starts non-empty so the check can see that a miss still writes the
        // terminator.
        char text[16] = "unchanged";
        EXPECT_EQ(loadBuiltinString(id, text, sizeof text), 0u);
        EXPECT_STREQ(text, "");
    }
}

TEST(BuiltinStringTest, CutsToTheBuffer) {
    char text[4];
    // Four bytes hold three characters of "N / A" and the terminator, and the return value is the
    // count copied, 3, not the full length.
    EXPECT_EQ(loadBuiltinString(IDS_NOT_AVAILABLE, text, sizeof text), 3u);
    EXPECT_STREQ(text, "N /");
    EXPECT_EQ(loadBuiltinString(IDS_NOT_AVAILABLE, text, 0), 0u);
}

}  // namespace
