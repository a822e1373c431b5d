#pragma once

#include <string>

// A UTF-8 text as the program sees it at run time: converted to the ANSI code
// page on Windows (resources come out of LoadStringA and menus that way),
// unchanged natively, where narrow text is UTF-8.
std::string ansiFromUtf8(const std::string& utf8);
