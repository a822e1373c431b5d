/*
 * Applies a language file's dialog_<id> section to a dialog window that has already been created.
 * The caption comes from key "caption", and each descendant window's text comes from the key named
 * by its control id. currentTemplateId passes the template id from the dialog base to the overload
 * without parameters.
 */
#include "lang/dialog_translation_win32.h"

#include "lang/language_file.h"

int currentTemplateId = 0;

namespace {

BOOL CALLBACK translateControl(HWND control, LPARAM context) {
    LanguageFile& file = *reinterpret_cast<LanguageFile*>(context);
    // Longer values are cut to this buffer by lookupTranslation.
    char text[LanguageFile::kValueSize];
    const int id = GetDlgCtrlID(control);
    char key[16];
    wsprintfA(key, "%d", id);
    // The key is the control id in decimal, so control 1001 reads key "1001". Controls without a
    // value keep their text, and returning TRUE keeps the enumeration going.
    if (file.lookupTranslation(key, text, sizeof text)) {
        SetWindowTextA(control, text);
    }
    return TRUE;
}

}  // namespace

void translateDialog(LanguageFile& file, HWND dialog, int templateId) {
    if (!file.isActive()) {
        return;
    }
    file.setNumberedSection("dialog", static_cast<uint32_t>(templateId));
    char caption[LanguageFile::kValueSize];
    if (file.lookupTranslation("caption", caption, sizeof caption)) {
        SetWindowTextA(dialog, caption);
    }
    // Every descendant, not only direct children, and no class left out.
    EnumChildWindows(dialog, translateControl, reinterpret_cast<LPARAM>(&file));
}

void translateDialog(HWND dialog) {
    translateDialog(languageFile(), dialog, currentTemplateId);
}
