/*
 * Checks FolderWalker: openFolder or openPattern sets up a search, and each call of next() gives
 * one entry in fullPath until it returns false. After that, error() tells a failed search
 * (non-zero) from one that simply ran out or matched nothing (zero). A path that cannot fit the
 * walker's buffers must fail with pathTooLongError instead of being cut to a shorter name.
 * joinPath is checked on its own: it fits a folder and a name under a limit and empties its output
 * when they do not fit.
 */
#include "hashing/folder_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/system_error.h"
#include "support/temp_dir.h"

namespace {

// Sorted because the file system does not promise an order of entries.
std::vector<std::string> walk(FolderWalker& walker) {
    std::vector<std::string> paths;
    while (walker.next()) {
        paths.push_back(walker.fullPath);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(FolderWalkerTest, FolderGivesEveryEntryWithItsFullPath) {
    TempDir dir;
    const std::string folder = dir.makeDir("f");
    const std::string sep(1, folderSeparator());
    dir.writeFile("f" + sep + "a.txt", "a");
    dir.writeFile("f" + sep + "b.dat", "b");
    // With and without a trailing separator the pattern must come out the same, with no doubled
    // separator.
    for (const std::string& given : {folder, folder + sep}) {
        FolderWalker walker;
        walker.openFolder(given.c_str());
        EXPECT_EQ(std::string(walker.pattern), folder + sep + "*.*");
        // A folder search includes the "." and ".." entries.
        EXPECT_EQ(walk(walker),
                  (std::vector<std::string>{folder + sep + ".", folder + sep + "..",
                                            folder + sep + "a.txt", folder + sep + "b.dat"}));
        // The search is over: it stays over.
        EXPECT_FALSE(walker.next());
    }
}

TEST(FolderWalkerTest, PatternGivesMatchingEntriesOfItsFolder) {
    TempDir dir;
    const std::string sep(1, folderSeparator());
    dir.writeFile("one.txt", "1");
    dir.writeFile("two.txt", "2");
    dir.writeFile("three.log", "3");
    FolderWalker walker;
    walker.openPattern(dir.path("*.txt").c_str());
    EXPECT_EQ(std::string(walker.directory) + sep, dir.path(""));
    EXPECT_EQ(walk(walker), (std::vector<std::string>{dir.path("one.txt"), dir.path("two.txt")}));

    // Reopening the same walker on a pattern that matches nothing must give no entries.
    walker.openPattern(dir.path("*.none").c_str());
    EXPECT_FALSE(walker.next());
}

// The folder of a pattern right under the root is the root, not the current
// folder: its entries come with the root in their paths.
TEST(FolderWalkerTest, PatternUnderTheRootWalksTheRoot) {
    const std::string sep(1, folderSeparator());
    FolderWalker walker;
    walker.openPattern((sep + "*").c_str());
    EXPECT_EQ(std::string(walker.directory), sep);
    int entries = 0;
    while (walker.next()) {
        ++entries;
        // Root plus name with no second separator between them.
        EXPECT_EQ(std::string(walker.fullPath), sep + walker.name());
    }
    EXPECT_GT(entries, 0);
    // Running off the end of the entries is not an error.
    EXPECT_EQ(walker.error(), 0u);
}

TEST(FolderWalkerTest, FolderThatCannotBeListedSaysWhy) {
    TempDir dir;
    FolderWalker walker;
    walker.openFolder(dir.path("missing").c_str());
    EXPECT_FALSE(walker.next());
    EXPECT_NE(walker.error(), 0u);
    // Too long to search: never cut to a shorter folder's name.
    const std::string tooLong = dir.path(std::string(kWalkBufferSize, 'x'));
    walker.openFolder(tooLong.c_str());
    EXPECT_FALSE(walker.next());
    EXPECT_EQ(walker.error(), pathTooLongError());
    walker.openPattern((tooLong + "*").c_str());
    EXPECT_FALSE(walker.next());
    EXPECT_EQ(walker.error(), pathTooLongError());
    // A pattern that matches nothing is no failure.
    walker.openPattern(dir.path("nothing*").c_str());
    EXPECT_FALSE(walker.next());
    EXPECT_EQ(walker.error(), 0u);
}

TEST(FolderWalkerTest, BarePatternHasNoFolder) {
    FolderWalker walker;
    // A pattern with no separator leaves directory empty, not the current folder's name.
    walker.openPattern("*.cpp");
    EXPECT_STREQ(walker.directory, "");
}

TEST(FolderWalkerTest, JoinedPathsStayBelowTheLimit) {
    struct Case {
        const char* folder;
        const char* name;
        size_t limit;
        bool fits;
    };
    const std::string sep(1, folderSeparator());
    const Case cases[] = {
        {"", "name", 10, true},         // no separator for an empty folder
        {"abc", "defghi", 11, true},    // 10 characters
        {"abc", "defghij", 11, false},  // 11 would reach the limit
        {"ab/", "c", 10, true},         // already ends with a separator
    };
    for (const Case& c : cases) {
        // Starts with text in it, so a failed join is seen to empty out rather than leave the old
        // contents.
        char out[kWalkBufferSize] = "stale";
        EXPECT_EQ(joinPath(c.folder, c.name, out, c.limit), c.fits) << c.folder << c.name;
        if (!c.fits) {
            EXPECT_STREQ(out, "");
        }
    }
    char out[kWalkBufferSize];
    joinPath("abc", "d", out, 100);
    // joinPath puts folderSeparator() between a folder and a name.
    EXPECT_EQ(std::string(out), "abc" + sep + "d");
}

}  // namespace
