#include "os/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The Windows tests run under code page 950.
TEST(CodePageTest, NamesTheEncodingNarrowTextIsIn) {
    EXPECT_FALSE(narrowTextIsUtf8());
    EXPECT_EQ(std::string(narrowTextEncodingName()), "Big5");
    EXPECT_TRUE(isAnsiLeadByte(0xA4));
    EXPECT_FALSE(isAnsiLeadByte('A'));
}

}  // namespace
