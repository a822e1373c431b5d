#include "os/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The native build's text is UTF-8; the Windows tests run under code page 950.
TEST(CodePageTest, NamesTheEncodingNarrowTextIsIn) {
#ifdef _WIN32
    EXPECT_FALSE(narrowTextIsUtf8());
    EXPECT_EQ(std::string(narrowTextEncodingName()), "Big5");
    EXPECT_TRUE(isAnsiLeadByte(0xA4));
    EXPECT_FALSE(isAnsiLeadByte('A'));
#else
    EXPECT_TRUE(narrowTextIsUtf8());
    EXPECT_EQ(std::string(narrowTextEncodingName()), "UTF-8");
    EXPECT_FALSE(isAnsiLeadByte(0xE6));
#endif
}

}  // namespace
