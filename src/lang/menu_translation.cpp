/*
 * Chooses the language-file key of a menu item and builds a translated item text. Both the writer
 * and the translation use menuItemKey, so they produce the same keys in the same walking order.
 */
#include "lang/menu_translation.h"

#include <cstdio>
#include <cstring>

#include "lang/language_file.h"

uint32_t menuItemKey(LanguageFile& file, bool topLevel, int position, bool hasSubmenu,
                     uint32_t commandId) {
    // popupKey is called only for items that open a submenu, so only those advance the popup
    // counter.
    return hasSubmenu ? file.popupKey(topLevel, position) : commandId;
}

bool translateMenuItemText(LanguageFile& file, uint32_t key, const char* builtinText, char* out,
                           size_t size) {
    if (size == 0) {
        return false;
    }
    char translation[LanguageFile::kValueSize];
    if (!file.lookupTranslation(key, translation, sizeof translation)) {
        out[0] = '\0';
        return false;
    }
    const char* accelerator = std::strchr(builtinText, '\t');
    // For example, translation "&Ouvrir" and built-in text "&Open\tCtrl+O" give "&Ouvrir\tCtrl+O".
    std::snprintf(out, size, "%s%s", translation, accelerator != nullptr ? accelerator : "");
    return true;
}
