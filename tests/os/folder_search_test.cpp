/*
 * Tests FolderSearch, which lists the entries of a folder that match a wildcard pattern: first
 * opens the search and gives the first match, and next gives each later one until either returns
 * false. fileAttributes is checked for single paths. searchAll gathers every name and sorts them,
 * and the fixture fills a fresh temporary folder with four files and one subfolder before each
 * test.
 */
#include "os/folder_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Every entry a search yields, sorted, with "/" after folder names.
std::vector<std::string> searchAll(const std::string& pattern) {
    std::vector<std::string> names;
    FolderSearch search;
    FolderEntry entry;
    // The loop ends at the first false, from first when nothing matches or from next when the
    // matches run out.
    for (bool found = search.first(pattern.c_str(), entry); found; found = search.next(entry)) {
        std::string name = entry.name;
        // The directory bit becomes a trailing "/" so the expected lists show which names are
        // folders.
        if ((entry.attributes & kAttributeDirectory) != 0) {
            name += "/";
        }
        names.push_back(name);
    }
    // Sorting makes the result independent of the order the file system returns entries in.
    std::sort(names.begin(), names.end());
    return names;
}

class FolderSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeFile("a.txt", "a");
        dir.writeFile("bb.txt", "bb");
        dir.writeFile("README", "r");
        dir.writeFile("v1.2.log", "");
        dir.makeDir("sub");
    }

    std::string in(const std::string& pattern) { return dir.path(pattern); }

    TempDir dir;
};

TEST_F(FolderSearchTest, PatternsFollowTheWindowsRules) {
    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // "*" and "*.*" both match every name, including "README" with no dot and the "." and ".."
    // entries. "README.*" also matches the name without an extension, "?" stands for exactly one
    // character, and a plain name matches only itself.
    const Case cases[] = {
        {"*.*", {"../", "./", "README", "a.txt", "bb.txt", "sub/", "v1.2.log"}},
        {"*", {"../", "./", "README", "a.txt", "bb.txt", "sub/", "v1.2.log"}},
        {"*.txt", {"a.txt", "bb.txt"}},
        {"?.txt", {"a.txt"}},
        {"??.txt", {"bb.txt"}},
        {"READ*", {"README"}},
        {"README.*", {"README"}},
        {"*.2.*", {"v1.2.log"}},
        {"a.txt", {"a.txt"}},
        {"sub", {"sub/"}},
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(searchAll(in(c.pattern)), c.expected) << c.pattern;
    }
}

TEST_F(FolderSearchTest, MissingFolderFindsNothingAndLeavesNoSearchOpen) {
    FolderSearch search;
    FolderEntry entry;
    EXPECT_FALSE(
        search.first(in("missing").append(1, folderSeparator()).append("*.*").c_str(), entry));
    // A failed first must leave no search open, so next on the same object returns false as well.
    EXPECT_FALSE(search.isOpen());
    EXPECT_FALSE(search.next(entry));
}

TEST_F(FolderSearchTest, AttributesOfPaths) {
    EXPECT_EQ(fileAttributes(in("sub").c_str()) & kAttributeDirectory, kAttributeDirectory);
    EXPECT_EQ(fileAttributes(in("a.txt").c_str()) & kAttributeDirectory, 0u);
    // A missing path gives kInvalidAttributes as the whole value, not merely a cleared directory
    // bit.
    EXPECT_EQ(fileAttributes(in("missing").c_str()), kInvalidAttributes);
}

}  // namespace
