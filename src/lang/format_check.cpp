/*
 * Decides whether a translated printf format can replace the built-in one. Each format is reduced
 * to the ordered list of argument types its conversions read, and the two lists are compared.
 * readArguments scans the text, readConversion parses flags, width, precision and length, and
 * conversionType maps the conversion letter to an ArgumentType. Anything the parser does not
 * recognise makes the whole format fail, so an unclear format is refused.
 */
#include "lang/format_check.h"

#include <cstddef>

namespace {

// The type of the argument a conversion reads, after the default promotions
// (so %c, %hd and %x all read an int).
enum class ArgumentType {
    Int,
    Long,
    LongLong,
    IntMax,
    Size,
    PtrDiff,
    Double,
    LongDouble,
    Text,
    WideChar,
    WideText,
    Pointer,
};

// hh and h both map to Short, since either way the argument is promoted to int.
enum class Length { None, Short, Long, LongLong, IntMax, Size, PtrDiff, LongDouble };

// More conversions than any text of the program uses.
constexpr size_t kMaxArguments = 16;
// Widths and precisions above this are never meant for a work buffer.
constexpr int kMaxDigits = 4;

// Holds at most kMaxArguments types, and add refuses the one after that, so an overlong format
// fails instead of overflowing.
struct ArgumentList {
    ArgumentType types[kMaxArguments];
    size_t count = 0;

    bool add(ArgumentType type) {
        if (count == kMaxArguments) {
            return false;
        }
        types[count++] = type;
        return true;
    }
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips up to kMaxDigits digits; false when there are more.
bool skipNumber(const char*& at) {
    // For example, "1234" is passed over and "12345" fails at its fifth digit. `at` stops at the
    // first character that is not a digit.
    int digits = 0;
    while (isDigit(*at)) {
        if (++digits > kMaxDigits) {
            return false;
        }
        ++at;
    }
    return true;
}

// A width or precision: digits, or "*" reading an int.
bool readCount(const char*& at, ArgumentList& arguments) {
    // A "*" width or precision reads its own int argument before the converted value, so "%*d"
    // yields Int, Int.
    if (*at == '*') {
        ++at;
        return arguments.add(ArgumentType::Int);
    }
    return skipNumber(at);
}

Length readLength(const char*& at) {
    switch (*at) {
        case 'h':
            at += at[1] == 'h' ? 2 : 1;
            return Length::Short;
        case 'l':
            if (at[1] == 'l') {
                at += 2;
                return Length::LongLong;
            }
            ++at;
            return Length::Long;
        case 'j':
            ++at;
            return Length::IntMax;
        case 'z':
            ++at;
            return Length::Size;
        case 't':
            ++at;
            return Length::PtrDiff;
        case 'L':
            ++at;
            return Length::LongDouble;
        default:
            return Length::None;
    }
}

// Length::LongDouble on an integer conversion falls to the default case and is refused.
bool integerType(Length length, ArgumentType& type) {
    switch (length) {
        case Length::None:
        case Length::Short:
            type = ArgumentType::Int;
            return true;
        case Length::Long:
            type = ArgumentType::Long;
            return true;
        case Length::LongLong:
            type = ArgumentType::LongLong;
            return true;
        case Length::IntMax:
            type = ArgumentType::IntMax;
            return true;
        case Length::Size:
            type = ArgumentType::Size;
            return true;
        case Length::PtrDiff:
            type = ArgumentType::PtrDiff;
            return true;
        default:
            return false;
    }
}

bool conversionType(char conversion, Length length, ArgumentType& type) {
    switch (conversion) {
        case 'd':
        case 'i':
        case 'o':
        case 'u':
        case 'x':
        case 'X':
            return integerType(length, type);
        case 'c':
        case 's':
            if (length == Length::None) {
                // %c reads an int after promotion, while %lc reads a wide character and %ls wide
                // text.
                type = conversion == 'c' ? ArgumentType::Int : ArgumentType::Text;
                return true;
            }
            if (length == Length::Long) {
                type = conversion == 'c' ? ArgumentType::WideChar : ArgumentType::WideText;
                return true;
            }
            return false;
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // printf ignores l on floating conversions, so %lf reads a double just as %f does.
            if (length == Length::None || length == Length::Long) {
                type = ArgumentType::Double;
                return true;
            }
            if (length == Length::LongDouble) {
                type = ArgumentType::LongDouble;
                return true;
            }
            return false;
        case 'p':
            type = ArgumentType::Pointer;
            // Only the returned flag decides the outcome; the caller ignores `type` when it is
            // false.
            return length == Length::None;
        default:
            // Among others %n, which writes through its argument.
            return false;
    }
}

// Reads the conversion after a '%' at `at` (which is past the '%'), adding
// the arguments it reads; false when printf could misread it.
bool readConversion(const char*& at, ArgumentList& arguments) {
    // A separate pointer lets the positional check look ahead without moving `at`. "%1$s" has
    // digits followed by '$' and is refused, while in "%10d" the digits are read again below as
    // the width.
    const char* digits = at;
    if (skipNumber(digits) && digits != at && *digits == '$') {
        return false;
    }
    while (*at == '-' || *at == '+' || *at == ' ' || *at == '#' || *at == '0') {
        ++at;
    }
    if (!readCount(at, arguments)) {
        return false;
    }
    if (*at == '.') {
        ++at;
        if (!readCount(at, arguments)) {
            return false;
        }
    }
    const Length length = readLength(at);
    ArgumentType type;
    // When "%" ends the string, *at is the terminator, which no case accepts, so a lone trailing
    // "%" fails.
    if (!conversionType(*at, length, type)) {
        return false;
    }
    ++at;
    return arguments.add(type);
}

bool readArguments(const char* format, ArgumentList& arguments) {
    for (const char* at = format; *at != '\0';) {
        if (*at != '%') {
            ++at;
        } else if (at[1] == '%') {
            at += 2;
        } else {
            ++at;
            if (!readConversion(at, arguments)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool formatConversionsMatch(const char* candidate, const char* reference) {
    ArgumentList wanted;
    ArgumentList given;
    // The reference is parsed too, so a built-in format that cannot be parsed accepts no
    // candidate. For example, "%d of %s" against "%5d von %s" gives Int, Text both times and
    // matches, while "%s %d" gives Text, Int and fails.
    if (candidate == nullptr || reference == nullptr || !readArguments(reference, wanted) ||
        !readArguments(candidate, given) || given.count != wanted.count) {
        return false;
    }
    for (size_t i = 0; i < given.count; ++i) {
        if (given.types[i] != wanted.types[i]) {
            return false;
        }
    }
    return true;
}
