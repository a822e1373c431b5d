/*
 * Checks wholeCharPrefixLength, which gives the longest prefix within maxBytes that ends on a
 * whole character. The UTF-8 cases run only where narrow text is UTF-8.
 */
#include "common/ansi_text.h"

#include <gtest/gtest.h>

#include "os/code_page.h"

namespace {

struct PrefixCase {
    const char* name;
    const char* text;
    size_t maxBytes;
    size_t expected;
};

void expectPrefixes(const PrefixCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(wholeCharPrefixLength(cases[i].text, cases[i].maxBytes), cases[i].expected);
    }
}

TEST(WholeCharPrefixTest, AsciiIsCutWhereAsked) {
    const PrefixCase cases[] = {
        {"shorter than the limit", "abc", 10, 3},
        {"exactly the limit", "abc", 3, 3},
        {"longer", "abcdef", 4, 4},
        {"empty", "", 5, 0},
        {"limit zero", "abc", 0, 0},
    };
    expectPrefixes(cases, sizeof cases / sizeof cases[0]);
}

TEST(WholeCharPrefixTest, Utf8SequencesStayWhole) {
    if (!narrowTextIsUtf8()) {
        GTEST_SKIP() << "narrow text is not UTF-8 here";
    }
    // "\xE5\xA0\xB1" is one three-byte character, "\xC3\xA9" one of two.
    const PrefixCase cases[] = {
        {"cut after the first byte", "a\xE5\xA0\xB1", 2, 1},
        {"cut after the second byte", "a\xE5\xA0\xB1", 3, 1},
        {"character fits", "a\xE5\xA0\xB1z", 4, 4},
        {"two-byte character split", "\xC3\xA9\xC3\xA9", 3, 2},
        {"whole text fits", "\xC3\xA9", 2, 2},
    };
    // "a" plus a three-byte character needs 4 bytes, so limits 2 and 3 keep only "a" (1). Two
    // two-byte characters need 4 bytes, so a limit of 3 keeps one of them (2).
    expectPrefixes(cases, sizeof cases / sizeof cases[0]);
}

}  // namespace
