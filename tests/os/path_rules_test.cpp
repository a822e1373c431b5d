/*
 * Tests path separators, comparison and the length limit. windowsRules picks each expected answer
 * by whether the folder separator is a backslash.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/path_compare.h"
#include "os/path_length.h"
#include "os/path_separator.h"

namespace {

// Windows file names ignore letter case and take both separators; natively
// names are exact and only '/' separates.
bool windowsRules() {
    return folderSeparator() == '\\';
}

TEST(PathRulesTest, SeparatorsAreThePlatforms) {
    EXPECT_TRUE(isPathSeparator('/'));
    EXPECT_TRUE(isPathSeparator(folderSeparator()));
    EXPECT_EQ(isPathSeparator('\\'), windowsRules());
    EXPECT_FALSE(isPathSeparator(':'));
    EXPECT_FALSE(isPathSeparator('a'));
}

TEST(PathRulesTest, SamePathAndItsKeyAgree) {
    struct Case {
        const char* a;
        const char* b;
        bool sameOnWindows;
        bool sameNatively;
    };
    // Each case carries an answer for each platform. Letter case counts only natively, and a
    // trailing space makes a different path on both.
    const Case cases[] = {
        {"/d/README", "/d/README", true, true},
        {"/d/README", "/d/readme", true, false},
        {"C:\\Data\\a.TXT", "c:\\data\\A.txt", true, false},
        {"/d/a", "/d/b", false, false},
        {"/d/a", "/d/a ", false, false},
        {"", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        const bool expected = windowsRules() ? c.sameOnWindows : c.sameNatively;
        EXPECT_EQ(samePath(c.a, c.b), expected);
        // Keys are compared only where samePath is true, so equal paths must always share a key.
        // The one inequality of keys checked is "/d/a" against "/d/b" below.
        if (expected) {
            EXPECT_EQ(pathKey(c.a), pathKey(c.b));
        }
    }
    EXPECT_NE(pathKey("/d/a"), pathKey("/d/b"));
}

TEST(PathRulesTest, LimitIsWindowsOrPathMax) {
    // The expected limit is 260 on Windows and 4096 natively.
    EXPECT_EQ(maxPathLength(), windowsRules() ? 260u : 4096u);
}

}  // namespace
