#include "common/terminal_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalTextTest, ControlCharactersBecomeQuestionMarks) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"", ""},
        {"\x1b]0;owned\x07title", "?]0;owned?title"},  // retitles a terminal
        {"clear\x1b[2J\r\n", "clear?[2J??"},
        {"tab\tdel\x7f", "tab?del?"},
        {"c1 \xC2\x9B"
         "31m end",
         "c1 ?31m end"},                              // CSI as a UTF-8 C1 control
        {"\xC2\xA0nbsp \xC2\x80", "\xC2\xA0nbsp ?"},  // only U+0080..U+009F go
        {"\xE4\xB8\xAD\xE6\x96\x87.txt", "\xE4\xB8\xAD\xE6\x96\x87.txt"},
        {"cut \xC2", "cut \xC2"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(terminalSafeText(test.text), test.shown) << test.text;
    }
}

}  // namespace
