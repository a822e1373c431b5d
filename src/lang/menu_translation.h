#pragma once

#include <cstddef>
#include <cstdint>

class LanguageFile;

// The language-file key of a menu item with text: its command id, or the
// popup key when it opens a submenu (which advances the file's popup counter
// on deeper levels, so call it once per item, in walking order).
uint32_t menuItemKey(LanguageFile& file, bool topLevel, int position, bool hasSubmenu,
                     uint32_t commandId);

// The translation of `key` from the current section with the accelerator part
// of `builtinText` (from its first TAB on) appended, cut to `size` - 1
// characters. False, with `out` empty, when the key has no translation.
bool translateMenuItemText(LanguageFile& file, uint32_t key, const char* builtinText, char* out,
                           size_t size);
