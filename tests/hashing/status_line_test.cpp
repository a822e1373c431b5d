/*
 * Checks the bytes TerminalStatusLine writes to a temporary file. Each show returns the cursor
 * with a carriage return, writes the text cut to the width and erases the rest of the line with an
 * escape sequence. finish erases the line once, and a stream flagged as no terminal gets nothing
 * at all.
 */
#include "hashing/status_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "os/code_page.h"

namespace {

// Everything a status line wrote to its stream.
std::string written(std::FILE* stream) {
    // Flushing first makes buffered output reach the file before it is rewound and read from the
    // start.
    std::fflush(stream);
    std::rewind(stream);
    std::string text;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(TerminalStatusLineTest, RewritesOneLineAndErasesItAtTheEnd) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TerminalStatusLine line(stream, true, 12);
    line.show("first");
    line.show("second, longer than the width");
    line.finish();
    line.finish();  // nothing left to erase
    // With width 12, "second, longer than the width" keeps its first 12 bytes, "second, long"; the
    // second finish adds nothing because the line is already erased.
    EXPECT_EQ(written(stream), "\rfirst\x1b[K\rsecond, long\x1b[K\r\x1b[K");
    std::fclose(stream);
}

TEST(TerminalStatusLineTest, NeverCutsACharacterInTwo) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TerminalStatusLine line(stream, true, 4);
    if (narrowTextIsUtf8()) {
        // Width 4 would end inside the three-byte character, so only "ab" is written rather than
        // part of it.
        line.show("ab\xE8\xBC\x89");  // "ab" and one three-byte character
        EXPECT_EQ(written(stream), "\rab\x1b[K");
    } else {
        // The double-byte character would start at byte 4 and end at byte 5, so only "abc" fits.
        line.show("abc\xB3\x5C");  // "abc" and one double-byte character
        EXPECT_EQ(written(stream), "\rabc\x1b[K");
    }
    std::fclose(stream);
}

TEST(TerminalStatusLineTest, ControlCharactersOfANameNeverReachTheTerminal) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TerminalStatusLine line(stream, true, 12);
    line.show("x\x1b]0;t\x07\x1b[2J");
    // ESC and BEL each become "?", so the text cannot start an escape sequence of its own.
    EXPECT_EQ(written(stream), "\rx?]0;t??[2J\x1b[K");
    std::fclose(stream);
}

TEST(TerminalStatusLineTest, WritesNothingWhenNotATerminal) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TerminalStatusLine line(stream, false);
    line.show("loading");
    line.finish();
    EXPECT_EQ(written(stream), "");
    std::fclose(stream);
}

}  // namespace
