#pragma once

#include <windows.h>

class LanguageFile;

// Template id of the dialog being opened; the dialog base sets it before it
// runs a dialog, and translateDialog reads it to find the dialog's section.
extern int currentTemplateId;

// Translates a dialog from section dialog_<templateId> of `file`: the title
// from key "caption", and every descendant window whose control id has a key.
// Nothing happens unless `file` is active.
void translateDialog(LanguageFile& file, HWND dialog, int templateId);

// The same with the run's language file and currentTemplateId.
void translateDialog(HWND dialog);
