/*
 * Checks how the program is taken out of a registered open command. A quoted command gives the
 * text between the quotes, and an unquoted one is cut at the first space after its last backslash.
 * A command without a backslash, or with an unclosed quote, fails with an empty buffer, and
 * browserPathFromCommand also fails when the program it finds does not exist.
 */
#include "app/browser_command.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

struct CommandCase {
    const char* command;
    bool ok;
    const char* program;
};

TEST(BrowserCommandTest, ProgramPartOfTheOpenCommand) {
    const CommandCase cases[] = {
        {"\"C:\\Program Files\\Web\\web.exe\" -osint -url \"%1\"", true,
         "C:\\Program Files\\Web\\web.exe"},
        {"\"C:\\Web\\web.exe\"", true, "C:\\Web\\web.exe"},
        {"C:\\Web\\web.exe %1", true, "C:\\Web\\web.exe"},
        {"C:\\Web\\web.exe", true, "C:\\Web\\web.exe"},
        // Spaces before the last backslash stay; the cut is at the first
        // space after it.
        {"C:\\Program Files\\Web\\web.exe -url %1", true, "C:\\Program Files\\Web\\web.exe"},
        // An argument holding a backslash moves the cut too far.
        {"C:\\Web\\web.exe -profile C:\\p %1", true, "C:\\Web\\web.exe -profile C:\\p"},
        {"\"C:\\Web\\web.exe -url %1", false, ""},
        {"web.exe %1", false, ""},
        {"", false, ""},
        {"\"\"", true, ""},
    };
    for (const CommandCase& test : cases) {
        SCOPED_TRACE(test.command);
        // The buffer starts as "junk" so every case, failing ones too, shows that the output is
        // overwritten.
        char out[260] = "junk";
        EXPECT_EQ(browserProgramFromCommand(test.command, out, sizeof out), test.ok);
        EXPECT_STREQ(out, test.program);
    }
}

TEST(BrowserCommandTest, ProgramTooLongForTheBufferFails) {
    // Nine bytes hold eight characters and the terminator: the 14-character C:\Web\web.exe fails
    // and empties the buffer, while the 8-character C:\a.exe fits exactly.
    char out[9];  // room for eight characters
    EXPECT_FALSE(browserProgramFromCommand("\"C:\\Web\\web.exe\"", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(browserProgramFromCommand("\"C:\\a.exe\"", out, sizeof out));
    EXPECT_STREQ(out, "C:\\a.exe");
}

TEST(BrowserCommandTest, TheProgramMustExist) {
    TempDir dir;
    const std::string program = dir.writeFile("web browser.exe", "x");
    char out[260];
    EXPECT_TRUE(browserPathFromCommand(("\"" + program + "\" %1").c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), program);
    EXPECT_FALSE(browserPathFromCommand(("\"" + dir.path("missing.exe") + "\" %1").c_str(), out,
                                        sizeof out));
    EXPECT_STREQ(out, "");
}

}  // namespace
