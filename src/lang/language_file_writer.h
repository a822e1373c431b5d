#pragma once

#include <cstddef>
#include <cstdint>

class LanguageFile;

// Writes the built-in texts into a language file under the keys that
// LanguageFile reads, so a translator can start from it. A key that already
// has a value is left alone; only missing or empty keys are written, so an
// existing translation is completed, never overwritten.
class LanguageFileWriter {
public:
    // `file` only supplies the path, the current section and the popup
    // numbering; `skipDialogs` is a zero-terminated list of dialog ids to
    // leave out (may be null).
    LanguageFileWriter(LanguageFile& file, const uint32_t* skipDialogs);

    // Writes `value` under `key` in the current section unless the key already
    // has a non-empty value. True only when it wrote.
    bool writeIfMissing(const char* key, const char* value);
    bool writeIfMissing(uint32_t key, const char* value);

    // Menu section of resource `id`; its popup keys are numbered afresh.
    void beginMenu(uint32_t id);
    // One item of the menu being walked, in walking order (depth first, each
    // item before its submenu). The text is written without its accelerator
    // part; items without text write nothing.
    void writeMenuItem(bool topLevel, int position, bool hasSubmenu, uint32_t commandId,
                       const char* text);

    // Dialog section of template `id`; false, choosing nothing, when the
    // dialog is one to skip.
    bool beginDialog(uint32_t id);
    void writeDialogCaption(const char* caption);
    // Controls without an id or text, and date-time pickers (whose text is
    // today's date, not a translatable text), write nothing.
    void writeDialogControl(int id, const char* className, const char* text);

    // False once any write has failed (the file cannot be written).
    bool ok() const { return !failed; }

private:
    LanguageFile& file;
    const uint32_t* skipDialogs;
    bool failed = false;
};

// Where the texts come from: the module's resources on Windows, the built-in
// tables natively.
class LanguageTextSource {
public:
    virtual ~LanguageTextSource() = default;
    // Every menu in ascending id order, through beginMenu and writeMenuItem.
    virtual void writeMenus(LanguageFileWriter& writer) = 0;
    // Every dialog in ascending id order, through beginDialog and the caption
    // and control writes.
    virtual void writeDialogs(LanguageFileWriter& writer) = 0;
    // The string-table text of `id` as loadBuiltinString gives it.
    virtual size_t loadString(uint32_t id, char* out, size_t size) = 0;
};

// Writes sections general (TranslatorName, TranslatorURL), then the menus,
// the dialogs and strings (every id from 0 to 65,535 that has text) into
// `path`. Afterwards `file` has no language file active. Returns false when
// the file could not be written; what was written stays.
bool writeLanguageFile(LanguageFile& file, const char* path, LanguageTextSource& source,
                       const uint32_t* skipDialogs);

// The same for the program itself: its own texts, the language file beside
// the program, the crash dialog left out (it is never translated), the run's
// language file inactive afterwards.
bool saveLanguageFile();
// The same into `path`.
bool saveLanguageFile(const char* path);
