#include "os/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The native build's narrow text is UTF-8, which has no lead bytes.
TEST(CodePageTest, NamesTheEncodingNarrowTextIsIn) {
    EXPECT_TRUE(narrowTextIsUtf8());
    EXPECT_EQ(std::string(narrowTextEncodingName()), "UTF-8");
    EXPECT_FALSE(isAnsiLeadByte(0xE6));
}

}  // namespace
