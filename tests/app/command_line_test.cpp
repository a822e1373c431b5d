/*
 * Checks parseCommandLine, which splits text into tokens at spaces alone and drops quote
 * characters while joining quoted pieces into one token. It also checks the helpers on its result:
 * findArgument matches whole tokens in any case and gives -1 when none matches, argumentAt gives
 * empty text outside the list, and argumentsFromArgv skips the program name and keeps each element
 * as it is.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

struct TokenCase {
    const char* text;
    ArgumentList expected;
};

TEST(ParseCommandLineTest, SplitsOnSpacesAndJoinsQuotedPieces) {
    // Blanks right after an opening quote are dropped while no token has begun, so " x" gives x,
    // yet a pair of quotes alone still makes an empty token.
    const TokenCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"a\"b c\"d  e", {"ab cd", "e"}},
        {"\" x\"", {"x"}},
        {"\"\" y", {"", "y"}},
        {"/file \"C:\\My Files\\a b.txt\"", {"/file", "C:\\My Files\\a b.txt"}},
        {"  /stext   out.txt  ", {"/stext", "out.txt"}},
        {"a\tb c", {"a\tb", "c"}},  // only the space separates
        {"x \"", {"x"}},            // a quote alone at the end gives nothing
        {"\"a  \"b", {"a  b"}},     // inner blanks kept once the token has begun
        {"\"unterminated text", {"unterminated text"}},
    };
    for (const TokenCase& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(parseCommandLine(test.text), test.expected);
    }
}

TEST(ArgumentListTest, FindsOptionsWithoutRegardToCase) {
    const ArgumentList arguments = {"/SText", "out.txt", "/file", "a.txt", "/stext"};
    EXPECT_EQ(findArgument(arguments, "/stext"), 0);
    EXPECT_EQ(findArgument(arguments, "/FILE"), 2);
    EXPECT_EQ(findArgument(arguments, "/folder"), -1);
    EXPECT_EQ(findArgument(arguments, "/stex"), -1);
    EXPECT_EQ(findArgument({}, "/file"), -1);
}

TEST(ArgumentListTest, ArgumentAtGivesEmptyTextPastTheEnd) {
    const ArgumentList arguments = {"/file", "a.txt"};
    EXPECT_STREQ(argumentAt(arguments, 1), "a.txt");
    EXPECT_STREQ(argumentAt(arguments, 2), "");
    EXPECT_STREQ(argumentAt(arguments, -1), "");
}

TEST(ArgumentListTest, ArgvElementsAreTokensAsTheyAre) {
    char program[] = "crumblewick";
    char withSpace[] = "a b.txt";
    char quote[] = "\"q\"";
    char* argv[] = {program, withSpace, quote};
    EXPECT_EQ(argumentsFromArgv(3, argv), (ArgumentList{"a b.txt", "\"q\""}));
}

}  // namespace
