/*
 * Checks terminalSafeText, which returns a copy of text with each control character replaced by
 * '?', so the text can be printed without driving the terminal. With UTF-8 narrow text, valid
 * multibyte characters pass and C1 controls from U+0080 to U+009F become one '?'. Each byte of a
 * broken, overlong, surrogate or out-of-range sequence becomes its own '?'. Under a double-byte
 * code page, a trail byte that looks like ASCII passes together with its lead byte.
 */
#include "common/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/code_page.h"

namespace {

struct Case {
    const char* name;
    std::string text;
    std::string shown;
};

// Runs each case through terminalSafeText and names the failing case in the trace.
void expectShown(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(terminalSafeText(c.text.c_str()), c.shown);
    }
}

TEST(TerminalTextTest, ControlCharactersAreShownAsQuestionMarks) {
    expectShown({
        {"plain", "Loading C:\\a b.txt", "Loading C:\\a b.txt"},
        {"empty", "", ""},
        {"escape sequence clearing the screen", "a\x1b[2Jb", "a?[2Jb"},
        {"title sequence ended by BEL", "\x1b]0;owned\x07.txt", "?]0;owned?.txt"},
        {"carriage return, line feed, tab", "a\rb\nc\td", "a?b?c?d"},
        {"backspace and DEL", "x\b\x7fy", "x??y"},
    });
}

TEST(TerminalTextTest, Utf8CharactersPassAndC1AndBrokenBytesDoNot) {
    // Which test runs depends on the machine's narrow code page; of this test and the double-byte
    // one, exactly one is skipped.
    if (!narrowTextIsUtf8()) {
        GTEST_SKIP() << "narrow text is not UTF-8 here";
    }
    expectShown({
        {"two, three and four bytes", "\xC3\xA9\xE8\xBC\x89\xF0\x9F\x98\x80",
         "\xC3\xA9\xE8\xBC\x89\xF0\x9F\x98\x80"},
        {"C1 CSI as a character",
         "a\xC2\x9B"
         "2Jb",
         "a?2Jb"},
        {"C1 range ends at U+009F", "\xC2\x80\xC2\x9F\xC2\xA0", "??\xC2\xA0"},
        {"lone CSI byte",
         "a\x9B"
         "2J",
         "a?2J"},
        {"overlong ESC", "\xC0\x9B[2J", "??[2J"},
        {"cut at the end", "ab\xE8\xBC", "ab??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    });
}

TEST(TerminalTextTest, DoubleByteCharactersPass) {
    if (narrowTextIsUtf8()) {
        GTEST_SKIP() << "narrow text is UTF-8 here";
    }
    expectShown({
        // Code page 950: the second byte of "\xB3\x5C" is '\'.
        {"double-byte character", "\xB3\x5C\xA4\xA4", "\xB3\x5C\xA4\xA4"},
        {"lead byte before a control", "\xB3\x1b[2J", "\xB3?[2J"},
    });
}

}  // namespace
