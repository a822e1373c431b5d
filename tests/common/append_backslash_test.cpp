#include "common/append_backslash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(AppendBackslashTest, AddsOneUnlessEmptyOrPresent) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"C:\\", "C:\\"},
        {"C:\\dir", "C:\\dir\\"},
        {"C:", "C:\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"dir/", "dir/\\"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        char path[260];
        std::strcpy(path, test.path);
        EXPECT_TRUE(appendBackslash(path, sizeof path));
        EXPECT_STREQ(path, test.expected);
    }
}

TEST(AppendBackslashTest, FullBufferIsLeftAlone) {
    char exact[4] = "C:a";
    EXPECT_FALSE(appendBackslash(exact, sizeof exact));
    EXPECT_STREQ(exact, "C:a");
    char room[5] = "C:a";
    EXPECT_TRUE(appendBackslash(room, sizeof room));
    EXPECT_STREQ(room, "C:a\\");
    char present[3] = "C\\";
    EXPECT_TRUE(appendBackslash(present, sizeof present));
    EXPECT_STREQ(present, "C\\");
}

}  // namespace
