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
    const char separator = a[a.size() - std::string("a.bin").size() - 1];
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

TEST(FileIdentityTest, MissingFileHasNone) {
    TempDir dir;
    FileIdentity identity;
    EXPECT_FALSE(fileIdentity(dir.path("missing").c_str(), identity));
}

}  // namespace
