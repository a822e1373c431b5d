/*
 * Checks how paths that come from outside the program are accepted. isUsableOutsidePath takes only
 * non-empty paths under 260 characters that hold no wildcard and no character outside the code
 * page. selectedFiles splits an open dialog's null-separated result into full paths. It drops each
 * path that fails the same rules and counts it in skipped.
 */
#include "app/outside_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(OutsidePathTest, OnlyWholePathsWithoutWildcardsAreUsable) {
    const struct {
        std::string path;
        bool usable;
    } cases[] = {
        {"C:\\a.txt", true},
        {"", false},
        {"C:\\" + std::string(256, 'x'), true},   // 259 characters
        {"C:\\" + std::string(257, 'x'), false},  // 260: would be cut
        {"C:\\caf?.txt", false},                  // a name outside the code page
        {"C:\\*.txt", false},
        {"C:\\dir\\?", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isUsableOutsidePath(test.path.c_str()), test.usable) << test.path;
    }
}

// The open dialog's result as it lays it out.
std::string result(const std::vector<std::string>& parts) {
    std::string buffer;
    for (const std::string& part : parts) {
        buffer += part;
        buffer += '\0';
    }
    // The extra null closes the list, so {"C:\\dir", "a.txt"} becomes "C:\\dir", null, "a.txt",
    // null, null; an empty list is a lone null.
    buffer += '\0';
    return buffer;
}

TEST(OutsidePathTest, SelectedFilesJoinTheFolderAndEachName) {
    const std::string longName(255, 'n');
    const struct {
        std::vector<std::string> parts;
        std::vector<std::string> files;
        int skipped;
    } cases[] = {
        {{"C:\\one.txt"}, {"C:\\one.txt"}, 0},
        {{"C:\\dir", "a.txt", "b.txt"}, {"C:\\dir\\a.txt", "C:\\dir\\b.txt"}, 0},
        // A root folder already ends with its separator.
        {{"C:\\", "a.txt"}, {"C:\\a.txt"}, 0},
        // 6 + 1 + 253 = 260 characters is one too many; the other name stays.
        {{"C:\\dir", std::string(253, 'x'), "b"}, {"C:\\dir\\b"}, 1},
        {{"C:\\dir", std::string(252, 'x')}, {"C:\\dir\\" + std::string(252, 'x')}, 0},
        {{"C:\\dir", "caf?.txt", "ok"}, {"C:\\dir\\ok"}, 1},
        {{"C:\\" + longName + "xx"}, {}, 1},
        {{}, {}, 0},
    };
    // A single part is a whole path. With more parts, the first is the folder and each later part
    // is a name, joined with one separator unless the folder already ends in one. In the longName
    // case, "C:\\" plus 257 characters is 260, so that whole path is dropped and counted.
    for (const auto& test : cases) {
        const std::string buffer = result(test.parts);
        int skipped = 0;
        EXPECT_EQ(selectedFiles(buffer.data(), buffer.size(), skipped), test.files);
        EXPECT_EQ(skipped, test.skipped);
    }
}

TEST(OutsidePathTest, AnUnterminatedResultEndsAtTheBuffer) {
    // The trailing "bc" has no closing null, so it yields no file, while "a" is joined to the
    // folder as usual.
    const char buffer[] = {'C', ':', '\\', 'd', '\0', 'a', '\0', 'b', 'c'};
    int skipped = 0;
    EXPECT_EQ(selectedFiles(buffer, sizeof buffer, skipped), std::vector<std::string>{"C:\\d\\a"});
    // Only "C:\\" fits in 3 bytes and has no null after it, so nothing comes out and nothing is
    // counted as skipped.
    EXPECT_EQ(selectedFiles(buffer, 3, skipped), std::vector<std::string>{});
    EXPECT_EQ(skipped, 0);
}

}  // namespace
