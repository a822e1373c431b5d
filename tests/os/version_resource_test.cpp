/*
 * Checks readVersionStrings against fixture libraries next to the test program. It fills the file
 * and product version texts and cuts each to the buffer size given. On files without a readable
 * resource it returns false with both buffers emptied.
 */
#include "os/version_resource.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

// Resource-only libraries made by fixtures/make_version_fixtures.sh, copied
// beside the test program; both builds must read the same texts from them.
TEST(VersionResourceTest, ReadsTheTableTheTranslationNamesOrTheFallback) {
    struct Case {
        const char* file;
        const char* fileVersion;
        const char* productVersion;
    };
    const Case cases[] = {
        // Japanese Unicode table present: its values, blanks trimmed.
        {"version_japanese.dll", "1.2.3.4", "5.6 beta"},
        // The named German table is absent: "040904E4" instead.
        {"version_fallback.dll", "2.0.0.0", "2.0"},
    };
    for (const Case& c : cases) {
        // The "stale" contents show that the function overwrites both buffers rather than leaving
        // them.
        char fileVersion[64] = "stale";
        char productVersion[64] = "stale";
        ASSERT_TRUE(readVersionStrings(c.file, fileVersion, productVersion, sizeof fileVersion))
            << c.file;
        EXPECT_STREQ(fileVersion, c.fileVersion) << c.file;
        EXPECT_STREQ(productVersion, c.productVersion) << c.file;
    }
}

TEST(VersionResourceTest, ValuesAreCutToTheBuffer) {
    char fileVersion[4];
    char productVersion[4];
    ASSERT_TRUE(readVersionStrings("version_japanese.dll", fileVersion, productVersion,
                                   sizeof fileVersion));
    EXPECT_STREQ(fileVersion, "1.2");
    EXPECT_STREQ(productVersion, "5.6");
}

TEST(VersionResourceTest, FilesWithoutAResourceGiveNothing) {
    TempDir dir;
    // A text file, an empty file, a bare "MZ" header followed by zeros, and a path that does not
    // exist.
    const std::string cases[] = {
        dir.writeFile("plain.txt", "just text"),
        dir.writeFile("empty.dll", ""),
        dir.writeFile("mz_only.exe", "MZ" + std::string(100, '\0')),
        dir.path("missing.dll"),
    };
    for (const std::string& path : cases) {
        char fileVersion[64] = "stale";
        char productVersion[64] = "stale";
        EXPECT_FALSE(readVersionStrings(path.c_str(), fileVersion, productVersion, 64)) << path;
        // Even when it fails, the function leaves both outputs as empty strings.
        EXPECT_STREQ(fileVersion, "") << path;
        EXPECT_STREQ(productVersion, "") << path;
    }
}

}  // namespace
