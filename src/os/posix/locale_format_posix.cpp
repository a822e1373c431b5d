/*
 * Formats file times and numbers in the user's locale. Time and numeric locales are built once
 * from the environment and cached. A file time becomes local date and time text through %x and %X,
 * and a digit string is grouped with the locale's grouping and thousands separator through
 * groupDigits.
 */
#include "os/locale_format.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstring>

#include "os/posix/digit_grouping.h"

namespace {

constexpr int64_t kEpochDifference = 11644473600;  // seconds from 1601 to 1970
constexpr uint64_t kTicksPerSecond = 10000000;

// The environment's locale for one category, made once; the C locale when the
// environment names one that is not installed.
locale_t userLocale(int categoryMask) {
    locale_t made = newlocale(categoryMask, "", static_cast<locale_t>(0));
    if (made == static_cast<locale_t>(0)) {
        made = newlocale(categoryMask, "C", static_cast<locale_t>(0));
    }
    return made;
}

locale_t timeLocale() {
    static const locale_t cached = userLocale(LC_TIME_MASK);
    return cached;
}

locale_t numberLocale() {
    static const locale_t cached = userLocale(LC_NUMERIC_MASK);
    return cached;
}

}  // namespace

bool formatLocalFileTime(uint64_t fileTime, char* out, size_t size) {
    out[0] = '\0';
    // Windows refuses file times with the top bit set as well.
    if (fileTime > static_cast<uint64_t>(INT64_MAX)) {
        return false;
    }
    // tzset runs once, on the first call, because localtime_r is not required to read the TZ
    // setting itself.
    static const bool zoneRead = (tzset(), true);
    (void)zoneRead;
    // The division drops sub-second ticks; for example, 116444736000000000 ticks gives 0 seconds,
    // the Unix epoch.
    const time_t seconds =
        static_cast<time_t>(static_cast<int64_t>(fileTime / kTicksPerSecond) - kEpochDifference);
    struct tm fields;
    if (localtime_r(&seconds, &fields) == nullptr) {
        return false;
    }
    const int64_t localTicks =
        static_cast<int64_t>(fileTime) + static_cast<int64_t>(fields.tm_gmtoff) * kTicksPerSecond;
    // A local time of zero, or any year up to 1985, counts as no time and yields false.
    if (localTicks == 0 || fields.tm_year + 1900 <= 1985) {
        return false;
    }
    char date[128] = {};
    char time[128] = {};
    strftime_l(date, sizeof date, "%x", &fields, timeLocale());
    strftime_l(time, sizeof time, "%X", &fields, timeLocale());
    const size_t dateLength = std::strlen(date);
    const size_t timeLength = std::strlen(time);
    // The date, one space, the time and the terminating NUL must all fit, or out stays empty.
    if (dateLength + 1 + timeLength + 1 > size) {
        return false;
    }
    std::memcpy(out, date, dateLength);
    out[dateLength] = ' ';
    std::memcpy(out + dateLength + 1, time, timeLength + 1);
    return true;
}

bool formatLocaleNumber(const char* digits, char* out, size_t size) {
    static const locale_t locale = numberLocale();
    return groupDigits(digits, nl_langinfo_l(GROUPING, locale), nl_langinfo_l(THOUSEP, locale), out,
                       size);
}
