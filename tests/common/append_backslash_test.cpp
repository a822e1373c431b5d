/*
 * Checks appendBackslash, which adds the platform's folder separator to a NUL-terminated path held
 * in a fixed-size buffer. Cases are written with '|' and turned into the real separator by
 * withSeparator, so one table runs on either platform. They cover empty paths, paths already
 * ending in a separator, drive roots, double-separator server names, the other platform's slash,
 * and buffers with no room for one more character.
 */
#include "common/append_backslash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "os/path_separator.h"

namespace {

// '|' in a case stands for the platform's folder separator.
std::string withSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '|', folderSeparator());
    return text;
}

TEST(AppendBackslashTest, AddsOneUnlessEmptyOrPresent) {
    struct Case {
        const char* path;
        const char* expected;
    };
    std::vector<Case> cases = {
        {"", ""},
        {"C:|", "C:|"},
        {"C:|dir", "C:|dir|"},
        {"C:", "C:|"},
        {"||server|share", "||server|share|"},
    };
    // The other platform's slash is an ordinary character here, so a path ending in it still gets
    // a separator appended.
    if (folderSeparator() == '\\') {
        cases.push_back({"dir/", "dir/\\"});
    } else {
        // '\' is a name character here, not a separator.
        cases.push_back({"dir\\", "dir\\/"});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        char path[260];
        std::strcpy(path, withSeparator(test.path).c_str());
        EXPECT_TRUE(appendBackslash(path, sizeof path));
        EXPECT_EQ(std::string(path), withSeparator(test.expected));
    }
}

TEST(AppendBackslashTest, FullBufferIsLeftAlone) {
    const char sep = folderSeparator();
    // Three characters plus the NUL fill all four bytes, so there is no room for a separator; the
    // call must fail and leave the text as it was.
    char exact[4] = "C:a";
    EXPECT_FALSE(appendBackslash(exact, sizeof exact));
    EXPECT_STREQ(exact, "C:a");
    // One spare byte is enough: "C:a" plus the separator plus the NUL is five bytes.
    char room[5] = "C:a";
    EXPECT_TRUE(appendBackslash(room, sizeof room));
    EXPECT_EQ(std::string(room), std::string("C:a") + sep);
    // A full buffer is fine when the path already ends in a separator, since nothing has to be
    // added.
    char present[3] = {'C', sep, '\0'};
    EXPECT_TRUE(appendBackslash(present, sizeof present));
    EXPECT_EQ(std::string(present), std::string("C") + sep);
}

}  // namespace
