#include "common/text_compare.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// Under code page 950 the second byte of a character may look like an ASCII
// letter; it must not be folded.
TEST(CompareTextNoCaseWin32Test, SecondBytesAreNotFolded) {
    ASSERT_EQ(GetACP(), 950u);
    EXPECT_NE(compareTextNoCase("\xA4\x41", "\xA4\x61"), 0);  // two different characters
    EXPECT_EQ(compareTextNoCase("\xB3\x5C"
                                "A.txt",
                                "\xB3\x5C"
                                "a.TXT"),
              0);
    EXPECT_LT(compareTextNoCase("\xB3\x5C",
                                "\xB3\x5C"
                                "a"),
              0);
}

}  // namespace
