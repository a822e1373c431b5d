#pragma once

#include <windows.h>

#include "lang/language_file.h"

// One item of a menu level as the translation and the language-file writer
// read it: its text (empty for separators and owner-drawn items), command id
// and submenu.
struct MenuItemText {
    char text[LanguageFile::kValueSize];
    UINT id;
    HMENU submenu;
};

// Reads the item at `position`; false when it cannot be read.
bool readMenuItem(HMENU menu, int position, MenuItemText& item);
