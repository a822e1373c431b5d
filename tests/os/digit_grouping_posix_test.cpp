/*
 * Tests groupDigits, which puts a separator into a string of digits as a locale grouping string
 * directs. It returns false with an empty output when the result and its terminator do not fit.
 */
#include "os/posix/digit_grouping.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(DigitGroupingTest, GroupsAsTheLocaleSays) {
    // Each byte of a grouping string is a group size counted from the right, a zero byte ends the
    // string and the last size repeats. CHAR_MAX stops further grouping, so only the lowest three
    // digits are split off: "1234,567".
    const char kNoMoreGroups[] = {3, CHAR_MAX, 0};
    struct Case {
        const char* digits;
        const char* grouping;
        const char* separator;
        const char* expected;
    };
    // Tracing "123456789" with "\3\2": the first group takes 789, then the size 2 repeats for 56,
    // 34 and 12, giving "12,34,56,789". An empty grouping or an empty separator leaves the digits
    // as they are, a leading '-' stays ahead of the groups, and a separator of several bytes goes
    // in whole.
    const Case cases[] = {
        {"1234567", "\3", ",", "1,234,567"},
        {"1234567", "\3", "", "1234567"},            // no separator
        {"1234567", "", ",", "1234567"},             // no grouping (the C locale)
        {"123", "\3", ",", "123"},                   //
        {"1234", "\3", ".", "1.234"},                //
        {"0", "\3", ",", "0"},                       //
        {"123456789", "\3\2", ",", "12,34,56,789"},  // later sizes repeat the last
        {"1234567", kNoMoreGroups, ",", "1234,567"},
        {"-1234567", "\3", ",", "-1,234,567"},
        {"18446744073709551615", "\3", "\xE2\x80\xAF",
         "18\xE2\x80\xAF"
         "446\xE2\x80\xAF"
         "744\xE2\x80\xAF"
         "073\xE2\x80\xAF"
         "709\xE2\x80\xAF"
         "551\xE2\x80\xAF"
         "615"},
    };
    for (const Case& c : cases) {
        char out[64];
        ASSERT_TRUE(groupDigits(c.digits, c.grouping, c.separator, out, sizeof out)) << c.digits;
        EXPECT_STREQ(out, c.expected) << c.digits;
    }
}

TEST(DigitGroupingTest, TooSmallABufferGivesNothing) {
    // "1,234,567" needs ten bytes with its terminator.
    char out[10] = "stale";
    // Size 9 is one byte short of the ten that "1,234,567" and its terminator need.
    EXPECT_FALSE(groupDigits("1234567", "\3", ",", out, 9));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(groupDigits("1234567", "\3", ",", out, 10));
    EXPECT_STREQ(out, "1,234,567");
}

}  // namespace
