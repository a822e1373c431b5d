#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

// The lines of a profile file that carry meaning ("[section]" and
// "key=value"), in file order, blank lines and line ends dropped: two files
// with the same sections, keys, values and order give the same list, however
// their writers lay out the lines.
inline std::vector<std::string> iniEntries(const std::string& text) {
    std::vector<std::string> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty()) {
            entries.push_back(line);
        }
    }
    return entries;
}
