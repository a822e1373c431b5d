/*
 * Tests fileIdentity, which fills a FileIdentity for a path and fails for a missing one, and
 * isSameFile, which tells whether a path names the file an identity came from. Identities compare
 * equal for one file reached by two spellings. They differ for two files with equal contents, and
 * for a folder against a file.
 */
#include "os/file_identity.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// Two spellings of one file are one file; two files with equal contents are not.
TEST(FileIdentityTest, SameFileUnderAnotherSpellingOnly) {
    TempDir dir;
    const std::string a = dir.writeFile("a.bin", "same");
    const std::string b = dir.writeFile("b.bin", "same");
    const std::string sub = dir.makeDir("sub");
    // The character just before "a.bin" in the returned path is the separator TempDir used, so the
    // roundabout path is built with that same separator.
    const char separator = a[a.size() - std::string("a.bin").size() - 1];
    // Going into sub and back out with ".." gives a different string that names the same file as
    // a.
    const std::string roundabout = sub + separator + ".." + separator + "a.bin";
    FileIdentity first;
    FileIdentity again;
    FileIdentity other;
    ASSERT_TRUE(fileIdentity(a.c_str(), first));
    ASSERT_TRUE(fileIdentity(roundabout.c_str(), again));
    ASSERT_TRUE(fileIdentity(b.c_str(), other));
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    FileIdentity folder;
    EXPECT_TRUE(fileIdentity(sub.c_str(), folder));
    EXPECT_FALSE(folder == first);
}

// The quick check agrees with comparing identities, whatever rules a file out.
TEST(FileIdentityTest, IsSameFileAnswersAsIdentitiesDo) {
    TempDir dir;
    const std::string report = dir.writeFile("report.txt", "twelve bytes");
    const std::string sub = dir.makeDir("sub");
    const char separator = report[report.size() - std::string("report.txt").size() - 1];
    FileIdentity identity;
    ASSERT_TRUE(fileIdentity(report.c_str(), identity));
    // The identity records the file's size: twelve bytes for the text "twelve bytes".
    EXPECT_EQ(identity.size, 12u);
    struct Case {
        std::string path;
        bool same;
    };
    // A copy of equal size and bytes, a longer file, the folder and a missing path must all answer
    // false. Only the original path and its roundabout spelling answer true.
    const Case cases[] = {
        {report, true},
        {sub + separator + ".." + separator + "report.txt", true},
        {dir.writeFile("copy.txt", "twelve bytes"), false},
        {dir.writeFile("longer.txt", "more than twelve bytes"), false},
        {sub, false},
        {dir.path("missing"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isSameFile(c.path.c_str(), identity), c.same);
    }
}

TEST(FileIdentityTest, MissingFileHasNone) {
    TempDir dir;
    FileIdentity identity;
    EXPECT_FALSE(fileIdentity(dir.path("missing").c_str(), identity));
}

}  // namespace
