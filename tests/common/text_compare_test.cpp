/*
 * Checks compareTextNoCase and textKeyNoCase on one table. Comparison returns -1, 0 or 1, gives
 * the opposite sign when the arguments are swapped, and folds only ASCII letters, to lower case.
 * Two texts must have equal keys exactly when they compare as 0.
 */
#include "common/text_compare.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextCompare, CaseInsensitiveOrderAndKeys) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"", "", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"_", "a", -1},  // letters fold to lower case
        {"[", "A", -1},
        {"C:\\Dir\\File.TXT", "c:\\dir\\file.txt", 0},
        {"\xc3\xa9", "\xc3\x89", 1},  // bytes beyond ASCII are not folded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(compareTextNoCase(c.a, c.b), c.result);
        EXPECT_EQ(compareTextNoCase(c.b, c.a), -c.result);
        EXPECT_EQ(textKeyNoCase(c.a) == textKeyNoCase(c.b), c.result == 0);
    }
}
