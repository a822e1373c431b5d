#include "os/locale_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Natively the time zone comes from TZ, read before the first conversion;
// the date and time texts follow LC_TIME, pinned here to the C locale so the
// expected text does not depend on the caller's environment.
class LocaleFormatPosixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "UTC0", 1);
        setenv("LC_ALL", "C", 1);
        tzset();
    }
};

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t k1970 = 11644473600ull * kTicksPerSecond;
// 1986-01-01 00:00:00 UTC.
constexpr uint64_t k1986 = k1970 + 504921600ull * kTicksPerSecond;

TEST_F(LocaleFormatPosixTest, TheFirstShownYearIs1986) {
    char out[256];
    EXPECT_FALSE(formatLocalFileTime(k1986 - 1, out, sizeof out));
    ASSERT_TRUE(formatLocalFileTime(k1986, out, sizeof out));
    EXPECT_STREQ(out, "01/01/86 00:00:00");
}

}  // namespace
