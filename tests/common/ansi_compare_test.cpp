#include "common/ansi_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

struct CompareCase {
    const char* a;
    const char* b;
    int expected;  // sign of the result
};

TEST(CompareNoCaseTest, FoldsAsciiLettersOnly) {
    const CompareCase cases[] = {
        {"", "", 0},
        {"abc", "ABC", 0},
        {"C:\\Dir\\File.TXT", "c:\\dir\\file.txt", 0},
        {"a", "b", -1},
        {"B", "a", 1},
        {"ab", "abc", -1},
        {"abc", "AB", 1},
        // Letters fold to lower case, so '_' sorts before them.
        {"_", "a", -1},
        {"_", "A", -1},
        {"[", "a", -1},
        {"\xC3\xA9", "\xC3\x89", 1},  // é and É: not ASCII, not folded
    };
    for (const CompareCase& test : cases) {
        SCOPED_TRACE(std::string(test.a) + " vs " + test.b);
        EXPECT_EQ(sign(compareNoCase(test.a, test.b)), test.expected);
        EXPECT_EQ(sign(compareNoCase(test.b, test.a)), -test.expected);
    }
}

}  // namespace
