/*
 * Inserts a locale's thousands separator into a decimal digit string. A first pass walks the
 * grouping rules and marks, counting from the right, which digit positions get a separator. The
 * exact output length is then checked against the buffer before any digit is copied, so the output
 * is either complete or an empty string.
 */
#include "os/posix/digit_grouping.h"

#include <climits>
#include <cstring>

bool groupDigits(const char* digits, const char* grouping, const char* separator, char* out,
                 size_t size) {
    out[0] = '\0';
    const bool negative = digits[0] == '-';
    const char* first = negative ? digits + 1 : digits;
    const size_t count = std::strlen(first);
    const size_t separatorLength = std::strlen(separator);

    // Mark, from the right, after how many digits a separator goes.
    bool separatorBefore[64] = {};
    // The marks are indexed by digit position, so 64 or more digits cannot be grouped and the call
    // fails.
    if (count >= sizeof separatorBefore) {
        return false;
    }
    size_t separators = 0;
    if (separatorLength > 0 && grouping[0] != '\0') {
        size_t position = 0;
        size_t group = 0;
        const char* rule = grouping;
        for (;;) {
            // The last size repeats once the rules run out.
            if (*rule != '\0') {
                if (*rule == CHAR_MAX || *rule < 0) {
                    break;
                }
                group = static_cast<unsigned char>(*rule++);
            }
            if (group == 0) {
                break;
            }
            position += group;
            // A position equal to the count would put a separator before the first digit, so the
            // marking stops there.
            if (position >= count) {
                break;
            }
            // Example: "1234567" with grouping {3} reaches positions 3 and 6 and marks indexes 4
            // and 1. With separator ',' the output is "1,234,567".
            separatorBefore[count - position] = true;
            ++separators;
        }
    }

    const size_t needed = (negative ? 1 : 0) + count + separators * separatorLength + 1;
    if (needed > size) {
        return false;
    }
    char* write = out;
    if (negative) {
        *write++ = '-';
    }
    for (size_t i = 0; i < count; ++i) {
        if (separatorBefore[i]) {
            std::memcpy(write, separator, separatorLength);
            write += separatorLength;
        }
        *write++ = first[i];
    }
    *write = '\0';
    return true;
}
