/*
 * Finds a pattern in text in one of two ways. findSubstring tries memcmp at every byte offset.
 * findSubstringNoCase ignores case, steps whole ANSI characters and tests each start with
 * matchesNoCase.
 */
#include "common/find_substring.h"

#include <cstring>

#include "common/ansi_text.h"

namespace {

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `pattern` matches the characters at the start of `text`.
bool matchesNoCase(const char* text, const char* pattern) {
    while (*pattern != '\0') {
        if (*text == '\0') {
            return false;
        }
        const size_t step = ansiCharLength(text);
        if (step == 2) {
            // ansiCharLength gives 2 only when text[1] is no terminator, so a pattern that ends
            // after one byte here fails on the second comparison.
            if (text[0] != pattern[0] || text[1] != pattern[1]) {
                return false;
            }
        } else if (foldAscii(*text) != foldAscii(*pattern)) {
            return false;
        }
        text += step;
        pattern += step;
    }
    return true;
}

}  // namespace

int findSubstring(const char* text, const char* pattern) {
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    if (patternLength > textLength) {
        return -1;
    }
    for (size_t start = 0; start + patternLength <= textLength; ++start) {
        if (std::memcmp(text + start, pattern, patternLength) == 0) {
            return static_cast<int>(start);
        }
    }
    return -1;
}

int findSubstringNoCase(const char* text, const char* pattern) {
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    if (patternLength > textLength) {
        return -1;
    }
    for (size_t start = 0; start + patternLength <= textLength;
         start += ansiCharLength(text + start)) {
        if (matchesNoCase(text + start, pattern)) {
            return static_cast<int>(start);
        }
    }
    return -1;
}
