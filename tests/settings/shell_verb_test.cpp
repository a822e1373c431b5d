/*
 * Checks the shell verb helpers. formatVerbCommand quotes a program path and the "%1" placeholder
 * into a caller's buffer. makeShellVerb fills a ShellVerb record for a class name, and verbKeyPath
 * and commandKeyPath build key paths from that record. The tests expect each of them to write the
 * whole result and return true, or to return false and leave an empty string, never a cut-off one.
 */
#include "settings/shell_verb.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ShellVerbTest, CommandQuotesTheProgramAndThePlaceholder) {
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {"C:\\Tools\\app.exe", "\"C:\\Tools\\app.exe\" /file \"%1\""},
        // Spaces stay inside the one quoted argument.
        {"C:\\Program Files\\My Tools\\app.exe",
         "\"C:\\Program Files\\My Tools\\app.exe\" /file \"%1\""},
        // A path is text, never a format.
        {"C:\\100%s %d%n\\app.exe", "\"C:\\100%s %d%n\\app.exe\" /file \"%1\""},
        // Double-byte characters, one with '\' as its second byte, byte for
        // byte.
        {"C:\\\xB5\x7B\xA6\xA1\xA5\x5C\xAF\xE0\\app.exe",
         "\"C:\\\xB5\x7B\xA6\xA1\xA5\x5C\xAF\xE0\\app.exe\" /file \"%1\""},
    };
    for (const auto& c : cases) {
        // The buffer starts non-empty, so a call that returned true without writing anything fails
        // the string comparison.
        char command[1024] = "garbage";
        EXPECT_TRUE(formatVerbCommand(c.program, command, sizeof command)) << c.program;
        EXPECT_STREQ(command, c.expected);
    }
}

TEST(ShellVerbTest, ACommandThatDoesNotFitIsNotCut) {
    const std::string program = "C:\\app.exe";
    const std::string expected = "\"C:\\app.exe\" /file \"%1\"";
    char command[64];
    // A capacity of expected.size() + 1 is the text plus its terminator, the smallest that fits.
    // The next call, one byte short, must fail.
    EXPECT_TRUE(formatVerbCommand(program.c_str(), command, expected.size() + 1));
    EXPECT_EQ(std::string(command), expected);
    EXPECT_FALSE(formatVerbCommand(program.c_str(), command, expected.size()));
    // A refused command leaves an empty string, not the first size - 1 characters of it.
    EXPECT_STREQ(command, "");
    // With a capacity of zero not even a terminator fits, so only the return value is checked.
    EXPECT_FALSE(formatVerbCommand(program.c_str(), command, 0));
}

TEST(ShellVerbTest, RecordsForFilesAndFolders) {
    ShellVerb verb;
    // The verb name does not come from the arguments: it is "Crumblewick" here and for "Directory"
    // below.
    ASSERT_TRUE(makeShellVerb("*", "\"C:\\app.exe\" /file \"%1\"", verb));
    EXPECT_STREQ(verb.className, "*");
    EXPECT_STREQ(verb.verbName, "Crumblewick");
    EXPECT_STREQ(verb.command, "\"C:\\app.exe\" /file \"%1\"");

    char path[1024];
    ASSERT_TRUE(verbKeyPath(verb, path, sizeof path));
    EXPECT_STREQ(path, "*\\shell\\Crumblewick");
    ASSERT_TRUE(commandKeyPath(verb, path, sizeof path));
    EXPECT_STREQ(path, "*\\shell\\Crumblewick\\command");

    ASSERT_TRUE(makeShellVerb("Directory", "x", verb));
    ASSERT_TRUE(commandKeyPath(verb, path, sizeof path));
    EXPECT_STREQ(path, "Directory\\shell\\Crumblewick\\command");
    // A key path that does not fit is refused whole.
    EXPECT_FALSE(commandKeyPath(verb, path, strlen("Directory\\shell\\Crumblewick\\command")));
    EXPECT_STREQ(path, "");
}

TEST(ShellVerbTest, FieldsAreFilledOnlyWhenTheyFit) {
    // The cases pin down the field limits: a class name of 259 characters fits and 260 does not,
    // and a command of 1023 fits and 1024 does not.
    const struct {
        std::string className;
        std::string command;
        bool fits;
    } cases[] = {
        {std::string(259, 'c'), std::string(1023, 'x'), true},
        {std::string(260, 'c'), "x", false},
        {"*", std::string(1024, 'x'), false},
    };
    for (const auto& c : cases) {
        ShellVerb verb;
        // Filling the record with '#' first means that a field a failing call left untouched would
        // not read as empty.
        memset(&verb, '#', sizeof verb);
        EXPECT_EQ(makeShellVerb(c.className.c_str(), c.command.c_str(), verb), c.fits);
        EXPECT_EQ(std::string(verb.className), c.fits ? c.className : "");
        EXPECT_EQ(std::string(verb.command), c.fits ? c.command : "");
        // Even verbName, which does not depend on the input, must be empty after a refusal.
        EXPECT_EQ(std::string(verb.verbName), c.fits ? "Crumblewick" : "");
    }
}

}  // namespace
