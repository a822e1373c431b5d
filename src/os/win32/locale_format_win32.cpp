/*
 * Formats file times and digit strings the way the user's locale does. formatLocalFileTime
 * converts a UTC FILETIME to local time and joins the short date and the time with one space.
 * formatLocaleNumber groups a digit string with a number format that is read from the locale
 * settings on its first call and kept for the process.
 */
#include "os/locale_format.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

// The user's number format, read once per process.
struct CachedNumberFormat {
    char decimalSeparator[16];
    char thousandsSeparator[16];
    NUMBERFMTA format;

    CachedNumberFormat() {
        char text[16] = {};
        // Zero fractional digits, so the output shows only the integer part.
        format.NumDigits = 0;
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ILZERO, text, sizeof text);
        // If the read fails, the text stays empty and atoi yields 0.
        format.LeadingZero = static_cast<UINT>(std::atoi(text));
        text[0] = '\0';
        // "3;0" reads as 3: groups of three all the way.
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SGROUPING, text, sizeof text);
        format.Grouping = static_cast<UINT>(std::atoi(text));
        decimalSeparator[0] = '\0';
        thousandsSeparator[0] = '\0';
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimalSeparator,
                       sizeof decimalSeparator);
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, thousandsSeparator,
                       sizeof thousandsSeparator);
        text[0] = '\0';
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_INEGNUMBER, text, sizeof text);
        format.NegativeOrder = static_cast<UINT>(std::atoi(text));
        // The separators point into this object's own arrays, which live as long as the static
        // cache.
        format.lpDecimalSep = decimalSeparator;
        format.lpThousandSep = thousandsSeparator;
    }
};

}  // namespace

bool formatLocalFileTime(uint64_t fileTime, char* out, size_t size) {
    out[0] = '\0';
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(fileTime);
    utc.dwHighDateTime = static_cast<DWORD>(fileTime >> 32);
    FILETIME local;
    if (!FileTimeToLocalFileTime(&utc, &local)) {
        return false;
    }
    SYSTEMTIME fields;
    // A zero time counts as unknown, and so does any year up to 1985.
    if ((local.dwLowDateTime == 0 && local.dwHighDateTime == 0) ||
        !FileTimeToSystemTime(&local, &fields) || fields.wYear <= 1985) {
        return false;
    }
    char date[128] = {};
    char time[128] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &fields, nullptr, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &fields, nullptr, time, sizeof time);
    const size_t dateLength = std::strlen(date);
    const size_t timeLength = std::strlen(time);
    // Room is needed for date, space, time and terminator: a 10-character date and an 8-character
    // time need 20 bytes.
    if (dateLength + 1 + timeLength + 1 > size) {
        return false;
    }
    std::memcpy(out, date, dateLength);
    out[dateLength] = ' ';
    // The time's terminator is copied with it, ending the whole string.
    std::memcpy(out + dateLength + 1, time, timeLength + 1);
    return true;
}

bool formatLocaleNumber(const char* digits, char* out, size_t size) {
    // Built on the first call; C++11 runs this initialization once, even with concurrent callers.
    static CachedNumberFormat cached;
    out[0] = '\0';
    if (GetNumberFormatA(LOCALE_USER_DEFAULT, 0, digits, &cached.format, out,
                         static_cast<int>(size)) == 0) {
        // A too-small buffer or digits that are not a number leave an empty string.
        out[0] = '\0';
        return false;
    }
    return true;
}
