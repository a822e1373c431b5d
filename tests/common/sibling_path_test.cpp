/*
 * Checks siblingPath, which names a file next to a module by replacing the extension of the
 * module's file name with a suffix. Only a dot after the last folder separator counts as an
 * extension, so dots in folder names are kept. A name that is nothing but an extension, such as
 * ".hidden", is replaced whole. The result must fit the given size including its NUL, may be
 * written over the input, and a refused result leaves an empty string in the output.
 */
#include "common/sibling_path.h"

#include <gtest/gtest.h>

#include <string>

#include "os/path_separator.h"

namespace {

struct SiblingCase {
    const char* modulePath;
    const char* suffix;
    const char* expected;
};

TEST(SiblingPathTest, ReplacesTheExtensionOfTheFileNameOnly) {
    const SiblingCase cases[] = {
        {"C:\\Tools\\crumblewick.exe", ".cfg", "C:\\Tools\\crumblewick.cfg"},
        {"C:\\Tools\\crumblewick.exe", "_lng.ini", "C:\\Tools\\crumblewick_lng.ini"},
        {"C:\\Tools\\crumble.wick.exe", ".cfg", "C:\\Tools\\crumble.wick.cfg"},
        {"/opt/crumblewick", ".cfg", "/opt/crumblewick.cfg"},
        {"/home/me/v1.2/crumblewick", "_lng.ini", "/home/me/v1.2/crumblewick_lng.ini"},
        {"/mixed\\sep.d/tool", ".cfg", "/mixed\\sep.d/tool.cfg"},
        {"tool.", ".cfg", "tool.cfg"},
        {".hidden", ".cfg", ".cfg"},
        {"", ".cfg", ".cfg"},
    };
    for (const SiblingCase& test : cases) {
        SCOPED_TRACE(test.modulePath);
        char out[260];
        ASSERT_TRUE(siblingPath(test.modulePath, test.suffix, out, sizeof out));
        EXPECT_STREQ(out, test.expected);
    }
}

// '\' separates folders on Windows only; natively it belongs to the name.
TEST(SiblingPathTest, BackslashFollowsThePlatform) {
    // On POSIX the backslashes belong to the single name "C:\v1.2\tool", whose last dot is in
    // "v1.2", so the result is "C:\v1.cfg".
    const bool windows = folderSeparator() == '\\';
    char out[260];
    ASSERT_TRUE(siblingPath("C:\\v1.2\\tool", ".cfg", out, sizeof out));
    // On Windows the same text has the folder "v1.2" and the file "tool", which has no extension,
    // so the suffix is simply appended.
    EXPECT_STREQ(out, windows ? "C:\\v1.2\\tool.cfg" : "C:\\v1.cfg");
}

TEST(SiblingPathTest, WorksInPlace) {
    char path[260] = "C:\\dir\\app.exe";
    ASSERT_TRUE(siblingPath(path, ".cfg", path, sizeof path));
    EXPECT_STREQ(path, "C:\\dir\\app.cfg");
}

TEST(SiblingPathTest, RefusesAResultThatDoesNotFit) {
    char out[12] = "unchanged";
    EXPECT_FALSE(siblingPath("/a/b/app.exe", "_lng.ini", out, sizeof out));
    EXPECT_STREQ(out, "");
    // "/a/b/app.cfg" is 12 characters, so 13 bytes hold it with its NUL and 12 bytes do not.
    char exact[13];
    EXPECT_TRUE(siblingPath("/a/b/app.exe", ".cfg", exact, sizeof exact));
    EXPECT_STREQ(exact, "/a/b/app.cfg");
    char oneShort[12];
    EXPECT_FALSE(siblingPath("/a/b/app.exe", ".cfg", oneShort, sizeof oneShort));
}

}  // namespace
