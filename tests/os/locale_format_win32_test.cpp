#include "os/locale_format.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The UTC file time of a local calendar time.
uint64_t fromLocal(WORD year, WORD month, WORD day, WORD hour) {
    SYSTEMTIME fields = {};
    fields.wYear = year;
    fields.wMonth = month;
    fields.wDay = day;
    fields.wHour = hour;
    FILETIME local;
    FILETIME utc;
    SystemTimeToFileTime(&fields, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return (static_cast<uint64_t>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
}

TEST(LocaleFormatWin32Test, TheFirstShownLocalYearIs1986) {
    char out[256];
    EXPECT_FALSE(formatLocalFileTime(fromLocal(1986, 1, 1, 0) - 1, out, sizeof out));
    ASSERT_TRUE(formatLocalFileTime(fromLocal(1986, 1, 1, 0), out, sizeof out));
    // The user's short date and time, as the system writes them.
    SYSTEMTIME fields = {};
    fields.wYear = 1986;
    fields.wMonth = 1;
    fields.wDay = 1;
    char date[128];
    char time[128];
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &fields, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &fields, nullptr, time, sizeof time);
    EXPECT_EQ(std::string(out), std::string(date) + " " + time);
}

// The tests run with the Traditional Chinese user locale: comma, groups of 3.
TEST(LocaleFormatWin32Test, SizesAreGroupedByTheUserLocale) {
    char out[32];
    ASSERT_TRUE(formatLocaleNumber("1234567", out, sizeof out));
    EXPECT_STREQ(out, "1,234,567");
    ASSERT_TRUE(formatLocaleNumber("0", out, sizeof out));
    EXPECT_STREQ(out, "0");
}

}  // namespace
