/*
 * Checks findSubstring and findSubstringNoCase against one table. Each returns the index of the
 * first match or -1, an empty pattern matches at 0, and the case-insensitive version folds only
 * ASCII letters.
 */
#include "common/find_substring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FindCase {
    const char* text;
    const char* pattern;
    int exact;
    int noCase;
};

TEST(FindSubstringTest, FirstOccurrenceOrMinusOne) {
    // For example, "aaab" with "aab" fails partway through a match at 0 and must still find the
    // match at 1.
    const FindCase cases[] = {
        {"\\SystemRoot\\x", "\\systemroot", -1, 0},
        {"\\SystemRoot\\x", "\\SystemRoot", 0, 0},
        {"abcabc", "cab", 2, 2},
        {"abcABC", "ABC", 3, 0},
        {"abcABC", "bCa", -1, 1},
        {"aaab", "aab", 1, 1},
        {"abc", "", 0, 0},
        {"", "", 0, 0},
        {"", "a", -1, -1},
        {"ab", "abc", -1, -1},
        {"abc", "abd", -1, -1},
        {"x@[`{", "X@[`{", -1, 0},
        // Only letters fold: '@' and '`' sit next to 'A' and 'a'.
        {"@[", "`{", -1, -1},
        {"tail", "IL", -1, 2},
    };
    for (const FindCase& test : cases) {
        SCOPED_TRACE(std::string(test.text) + " / " + test.pattern);
        EXPECT_EQ(findSubstring(test.text, test.pattern), test.exact);
        EXPECT_EQ(findSubstringNoCase(test.text, test.pattern), test.noCase);
    }
}

}  // namespace
