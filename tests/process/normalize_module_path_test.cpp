#include "process/normalize_module_path.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char kWindows[] = "C:\\Windows";

TEST(NormalizeModulePathTest, EachRule) {
    const struct {
        const char* in;
        const char* expected;
    } cases[] = {
        // 1: already a drive path.
        {"C:\\x.dll", "C:\\x.dll"},
        // 2: a colon further on starts the path one character before it.
        {"\\??\\D:\\y.dll", "D:\\y.dll"},
        {"\\??\\C:\\Windows\\system32\\csrss.exe", "C:\\Windows\\system32\\csrss.exe"},
        {"ab:c", "b:c"},
        {"\\??\\D:\\a:b", "D:\\a:b"},
        // 3: \SystemRoot in any case, first occurrence, even not at the start.
        {"\\SYSTEMROOT\\a.dll", "C:\\Windows\\a.dll"},
        {"\\SystemRoot\\System32\\smss.exe", "C:\\Windows\\System32\\smss.exe"},
        {"x\\systemroot\\b\\systemroot\\c", "C:\\Windows\\b\\systemroot\\c"},
        {"\\SystemRoot", "C:\\Windows"},
        // 4: a rooted path gets the Windows folder's drive.
        {"\\Device\\x", "C:\\Device\\x"},
        {"\\systemroo\\x", "C:\\systemroo\\x"},
        // 5: anything else is kept.
        {"x.dll", "x.dll"},
        {"", ""},
        {"a", "a"},
        {":", ":"},
    };
    for (const auto& c : cases) {
        char out[260] = "garbage";
        EXPECT_TRUE(normalizeModulePathWith(c.in, kWindows, out, sizeof out)) << c.in;
        EXPECT_STREQ(out, c.expected) << c.in;
    }
}

TEST(NormalizeModulePathTest, AShortWindowsFolderGivesWhatItHas) {
    char out[260];
    EXPECT_TRUE(normalizeModulePathWith("\\Device\\x", "", out, sizeof out));
    EXPECT_STREQ(out, "\\Device\\x");
    EXPECT_TRUE(normalizeModulePathWith("\\SystemRoot\\x", "", out, sizeof out));
    EXPECT_STREQ(out, "\\x");
}

// A result that does not fit in the 260-byte field is refused, never cut and
// never written past the field.
TEST(NormalizeModulePathTest, ResultsThatDoNotFitAreRefused) {
    const std::string longWindows = "D:\\" + std::string(240, 'w');
    const struct {
        std::string in;
        std::string windows;
        bool fits;
        std::string expected;
    } cases[] = {
        {"C:\\" + std::string(256, 'a'), kWindows, true, "C:\\" + std::string(256, 'a')},
        {"C:\\" + std::string(257, 'a'), kWindows, false, ""},
        {"\\??\\C:\\" + std::string(256, 'a'), kWindows, true, "C:\\" + std::string(256, 'a')},
        {"\\??\\C:\\" + std::string(257, 'a'), kWindows, false, ""},
        // The drive adds two characters to a rooted path.
        {"\\" + std::string(256, 'a'), kWindows, true, "C:\\" + std::string(256, 'a')},
        {"\\" + std::string(257, 'a'), kWindows, false, ""},
        // A long Windows folder in front of \SystemRoot's tail.
        {"\\SystemRoot\\" + std::string(15, 's'), longWindows, true,
         longWindows + "\\" + std::string(15, 's')},
        {"\\SystemRoot\\" + std::string(16, 's'), longWindows, false, ""},
        {"\\SystemRoot\\System32\\smss.exe", std::string(259, 'w'), false, ""},
        {std::string(259, 'a'), kWindows, true, std::string(259, 'a')},
        {std::string(260, 'a'), kWindows, false, ""},
    };
    for (const auto& c : cases) {
        // Guard bytes after the field show any write past it.
        char out[260 + 8];
        memset(out, '#', sizeof out);
        EXPECT_EQ(normalizeModulePathWith(c.in.c_str(), c.windows.c_str(), out, 260), c.fits)
            << c.in.size();
        EXPECT_EQ(std::string(out), c.expected) << c.in.size();
        EXPECT_EQ(std::string(out + 260, 8), std::string(8, '#'));
    }
}

TEST(NormalizeModulePathTest, AZeroSizedFieldTakesNothing) {
    char out[1] = {'#'};
    EXPECT_FALSE(normalizeModulePathWith("x", kWindows, out, 0));
    EXPECT_EQ(out[0], '#');
}

}  // namespace
