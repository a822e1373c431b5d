#include "os/posix/wildcard_match.h"

#include <cstring>

namespace {

// Plain '*' and '?' matching over the first `patternLength` characters, with
// backtracking to the last star only, so it stays linear in practice.
bool globMatch(const char* pattern, size_t patternLength, const char* name) {
    size_t p = 0;
    size_t starPattern = static_cast<size_t>(-1);
    const char* starName = nullptr;
    while (*name != '\0') {
        if (p < patternLength && (pattern[p] == '?' || pattern[p] == *name)) {
            ++p;
            ++name;
        } else if (p < patternLength && pattern[p] == '*') {
            starPattern = p++;
            starName = name;
        } else if (starName != nullptr) {
            p = starPattern + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == '*') {
        ++p;
    }
    return p == patternLength;
}

}  // namespace

bool wildcardMatch(const char* pattern, const char* name) {
    const size_t length = std::strlen(pattern);
    if (globMatch(pattern, length, name)) {
        return true;
    }
    // "name.*" also takes "name": an empty extension counts as one.
    return length >= 2 && pattern[length - 2] == '.' && pattern[length - 1] == '*' &&
           std::strchr(name, '.') == nullptr && globMatch(pattern, length - 2, name);
}
