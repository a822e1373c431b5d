#include "os/posix/wildcard_match.h"

#include <gtest/gtest.h>

namespace {

TEST(WildcardMatchTest, WindowsRulesWithCaseKept) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "README", true},    // "*.*" takes names without a dot
        {"*.*", ".", true},         //
        {"*.*", "a.b.c", true},     //
        {"*", "", true},            //
        {"*.txt", "a.txt", true},   //
        {"*.txt", "a.TXT", false},  // letters match with case
        {"*.txt", "a.txt.bak", false},
        {"?.txt", "ab.txt", false},   // '?' is exactly one character
        {"a?c", "abc", true},         //
        {"a*b*c", "aXXbYYc", true},   // backtracking over several stars
        {"a*b*c", "aXXbYY", false},   //
        {"file.*", "file", true},     // an empty extension counts
        {"file.*", "file.x", true},   //
        {"file.*", "filex", false},   //
        {"*.log", "v1.2.log", true},  //
        {"exact", "exact", true},     //
        {"exact", "exactly", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

}  // namespace
