#pragma once

#include <windows.h>

class LanguageFile;

// Loads menu resource `id` of `module` and, when `file` is active, translates
// every item that has a key in section menu_<id>, keeping accelerator texts
// and submenus. Null when the resource cannot be loaded.
HMENU loadTranslatedMenu(LanguageFile& file, HINSTANCE module, UINT id);

// The same from the program's own module with the run's language file.
HMENU loadTranslatedMenu(UINT id);
