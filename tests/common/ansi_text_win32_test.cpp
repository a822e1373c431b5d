/*
 * Checks, under ANSI code page 950, that findSubstringNoCase, wholeCharPrefixLength and
 * appendBackslash treat a double-byte character as one unit. A second byte that equals a backslash
 * or a letter is never taken for one, while findSubstring still matches byte for byte. Cp950Test
 * skips each test when another code page is active.
 */
#include "common/ansi_text.h"
#include "common/append_backslash.h"
#include "common/find_substring.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

// Double-byte text in code page 950, which the Wine runs use: the second byte
// of "\xB3\x5C" is '\', of "\xA4\x41" is 'A', of "\xA4\x61" is 'a'.
namespace {

class Cp950Test : public testing::Test {
protected:
    void SetUp() override {
        if (GetACP() != 950) {
            GTEST_SKIP() << "needs ANSI code page 950, have " << GetACP();
        }
    }
};

TEST_F(Cp950Test, NoCaseSearchMatchesWholeCharactersOnly) {
    struct Case {
        const char* name;
        const char* text;
        const char* pattern;
        int expected;
    };
    const Case cases[] = {
        {"second byte is no backslash", "\xB3\x5C", "\\", -1},
        {"backslash after a character", "\xB3\x5C\\", "\\", 2},
        {"second byte is no letter", "\xA4\x41", "a", -1},
        {"second byte is not folded", "\xA4\x41", "\xA4\x61", -1},
        {"character matches itself", "ab\xA4\x41z", "\xA4\x41Z", 2},
        {"no start inside a character", "\xA4\x41\x41", "AA", -1},
        {"lead byte alone in the pattern", "\xA4\x41", "\xA4", -1},
        {"letters around characters fold", "\xB3\x5CSystemRoot", "systemroot", 2},
        {"lead byte cut off at the end", "ab\xA4", "B\xA4", 1},
    };
    // In B3 5C followed by a backslash, the match is at 2, because offset 1 is the second byte of
    // B3 5C. A lead byte alone at the text's end, as in ab A4, still matches as a byte, at 1.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(findSubstringNoCase(test.text, test.pattern), test.expected);
    }
    // The exact search stays byte for byte.
    EXPECT_EQ(findSubstring("\xB3\x5C", "\\"), 1);
}

TEST_F(Cp950Test, PrefixNeverEndsOnALeadByte) {
    const struct {
        const char* name;
        const char* text;
        size_t maxBytes;
        size_t expected;
    } cases[] = {
        {"cut inside a character", "a\xA4\x41", 2, 1},
        {"character fits",
         "a\xA4\x41"
         "b",
         3, 3},
        // The A4 after B3 is a second byte: only the walk from the start knows.
        {"second byte that looks like a lead byte", "\xB3\xA4\xA4\x41", 3, 2},
        {"lead byte cut off by the end", "ab\xA4", 3, 3},
    };
    // For B3 A4 A4 41 with limit 3, the walk takes B3 A4 as one character. A4 41 would then need
    // bytes 2 and 3, so the prefix is 2. A lead byte with nothing after it at the end counts as
    // whole.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(wholeCharPrefixLength(test.text, test.maxBytes), test.expected);
    }
}

TEST_F(Cp950Test, AppendBackslashSeesThroughSecondBytes) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\\xB3\x5C", "C:\\\xB3\x5C\\"},
        {"C:\\\xB3\x5C\\", "C:\\\xB3\x5C\\"},
        {"\xA5\x5C\xB3\x5C", "\xA5\x5C\xB3\x5C\\"},
    };
    // A path ending in B3 5C gets a backslash because its final 5C is a second byte. A path
    // already ending in a real backslash is left alone.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.expected);
        char path[260];
        std::strcpy(path, test.path);
        EXPECT_TRUE(appendBackslash(path, sizeof path));
        EXPECT_STREQ(path, test.expected);
    }
}

}  // namespace
