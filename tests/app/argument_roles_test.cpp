/*
 * Checks classifyArguments, which gives each command-line token a role, picks the report format
 * and report file index, and flags a source or report option left without its value. roleLetters
 * turns the roles into one letter per token, so each case's expectation is a short string.
 * isProgramOption, reportOptionFormat and argumentsWithRole are also checked on their own.
 */
#include "app/argument_roles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Role = ArgumentRole;

// One letter per token, for readable tables: o option, r report file, f /file
// path, d /folder path, l listed by /files, - unused.
std::string roleLetters(const ArgumentRoles& roles) {
    std::string letters;
    for (ArgumentRole role : roles.roles) {
        // Indexes the letter string by the enum's numeric value, so the letters must stay in the
        // enumerators' order and a new role needs its own letter here.
        letters += "orfdl-"[static_cast<int>(role)];
    }
    return letters;
}

TEST(ArgumentRolesTest, OptionsAndTheirValuesWhereverTheyStand) {
    struct Case {
        ArgumentList arguments;
        const char* roles;
        int format;
        int reportFile;
    };
    // Traced case: in /files a /STAB out.txt b, /STAB is a report option in any case, out.txt is
    // its file at index 3 with format 2, and b is still listed, so a /files listing goes on after
    // another option and its value. With several report options the last one sets the format and
    // file. With none, or with no file after it, the format stays 0 and the index -1.
    const Case cases[] = {
        {{"/stext", "out.txt", "/files", "a", "b"}, "orol l", 1, 1},
        {{"/files", "a", "b", "/stext", "out.txt"}, "ollor", 1, 4},
        {{"/files", "a", "/STAB", "out.txt", "b"}, "olorl", 2, 3},
        {{"/files", "a", "/nosaveload", "b", "/file", "c", "d"}, "ololofl", 0, -1},
        {{"/files", "/folder", "x", "/file", "y"}, "oodof", 0, -1},
        {{"/file", "a", "/files", "b", "/sxml", "r.xml", "/savelangfile"}, "ofoloro", 6, 5},
        {{"/shtml", "r.html", "/stext", "r.txt", "/folder", "C:\\x"}, "ororod", 1, 3},
        {{"stray", "/stext", "out.txt", "/file", "a"}, "-orof", 1, 2},
        {{"/scomma", "/stabular"}, "oo", 0, -1},  // the last token is never a report file
        {{"/file", "/FILES"}, "oo", 0, -1},
        {{}, "", 0, -1},
    };
    for (const Case& test : cases) {
        std::string trace;
        for (const std::string& token : test.arguments) {
            trace += token + " ";
        }
        SCOPED_TRACE(trace);
        const ArgumentRoles roles = classifyArguments(test.arguments);
        std::string expected = test.roles;
        // Spaces in the role strings are only for reading: "orol l" is compared as "orolll".
        expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
        EXPECT_EQ(roleLetters(roles), expected);
        EXPECT_EQ(roles.reportFormat, test.format);
        EXPECT_EQ(roles.reportFileIndex, test.reportFile);
    }
}

// A source option must have its path, and a report option its file; an
// option in their place is the mistake, never the value.
TEST(ArgumentRolesTest, MissingValuesAreFound) {
    struct Case {
        ArgumentList arguments;
        int sourceWithoutPath;
        int reportWithoutFile;
    };
    // The index given is that of the option lacking its value: /folder at 2 with nothing after it,
    // /files at 0 when /stext follows it. /stext followed straight by /sxml r.xml is flagged at 0,
    // while /sxml still gets r.xml.
    const Case cases[] = {
        {{"/stext", "r.txt", "/folder"}, 2, -1},
        {{"/stext", "r.txt", "/file", "/nosaveload"}, 2, -1},
        {{"/stext", "r.txt", "/files"}, 2, -1},
        {{"/files", "/stext", "r.txt"}, 0, -1},
        {{"/stext", "/folder", "d1"}, -1, 0},
        {{"/stext", "/sxml", "r.xml", "/file", "a"}, -1, 0},
        {{"/stext", "r.txt", "/file", "a", "/files", "b"}, -1, -1},
        {{"/stext"}, -1, -1},  // not a report at all
    };
    for (const Case& test : cases) {
        // Every case needs at least one token, as the trace reads arguments[0].
        SCOPED_TRACE(test.arguments[0] + " " + std::to_string(test.arguments.size()));
        const ArgumentRoles roles = classifyArguments(test.arguments);
        EXPECT_EQ(roles.sourceOptionWithoutPath, test.sourceWithoutPath);
        EXPECT_EQ(roles.reportOptionWithoutFile, test.reportWithoutFile);
    }
}

TEST(ArgumentRolesTest, ProgramOptionsWithoutRegardToCase) {
    for (const char* option :
         {"/stext", "/STAB", "/stabular", "/scomma", "/shtml", "/sverhtml", "/SXml", "/file",
          "/folder", "/Files", "/nosaveload", "/savelangfile", "/deleteregkey"}) {
        EXPECT_TRUE(isProgramOption(option)) << option;
    }
    // Matching is exact apart from case: a prefix, an extra character, a missing slash or the
    // empty string is refused.
    for (const char* token : {"", "/", "stext", "/stext2", "/fil", "-", "/files/"}) {
        EXPECT_FALSE(isProgramOption(token)) << token;
    }
    EXPECT_EQ(reportOptionFormat("/SVERHTML"), 5);
    EXPECT_EQ(reportOptionFormat("/file"), 0);
}

TEST(ArgumentRolesTest, TokensOfOneRoleInOrder) {
    const ArgumentList arguments = {"/file", "a", "/files", "b", "/file", "c", "d"};
    const ArgumentRoles roles = classifyArguments(arguments);
    // Tokens come back in command-line order; d counts as listed because the /files listing
    // resumes after /file c.
    EXPECT_EQ(argumentsWithRole(arguments, roles, Role::FilePath),
              (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(argumentsWithRole(arguments, roles, Role::ListedPath),
              (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(argumentsWithRole(arguments, roles, Role::FolderPath), std::vector<std::string>{});
}

}  // namespace
