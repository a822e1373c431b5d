#include "os/locale_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// File time of a UTC calendar day, for days far enough from the year's edges
// that no time zone moves them into another year.
uint64_t fileTimeOfDay(int year, int month, int day) {
    // Days from 1601-01-01 by the civil-from-days inverse.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const int64_t daysSince1970 = static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
    return static_cast<uint64_t>(daysSince1970 + 134774) * 86400 * 10000000;
}

TEST(LocaleFormatTest, PlaceholderTimesGiveNoText) {
    const uint64_t cases[] = {
        0,
        1,
        fileTimeOfDay(1601, 6, 1),
        fileTimeOfDay(1985, 6, 15),
        0x8000000000000000ull,  // beyond what the calendar conversion takes
        UINT64_MAX,
    };
    for (const uint64_t time : cases) {
        char out[256] = "stale";
        EXPECT_FALSE(formatLocalFileTime(time, out, sizeof out)) << time;
        EXPECT_STREQ(out, "") << time;
    }
}

TEST(LocaleFormatTest, RealTimesGiveDateSpaceTime) {
    char out[256];
    ASSERT_TRUE(formatLocalFileTime(fileTimeOfDay(1987, 6, 15), out, sizeof out));
    const std::string text = out;
    EXPECT_NE(text.find("87"), std::string::npos) << text;
    EXPECT_NE(text.find(' '), std::string::npos) << text;
    // A buffer too small for the whole text gets none of it.
    char tiny[4] = "xyz";
    EXPECT_FALSE(formatLocalFileTime(fileTimeOfDay(1987, 6, 15), tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

TEST(LocaleFormatTest, NumbersKeepTheirDigitsInOrder) {
    char out[32];
    ASSERT_TRUE(formatLocaleNumber("1234567", out, sizeof out));
    std::string digits;
    for (const char* at = out; *at != '\0'; ++at) {
        if (*at >= '0' && *at <= '9') {
            digits += *at;
        }
    }
    EXPECT_EQ(digits, "1234567") << out;
}

}  // namespace
