#pragma once

#include <cstddef>
#include <cstdint>

// Translations of every user-visible text, read from an INI-style file beside
// the program (sections general, strings, menu_<id> and dialog_<id>). Values
// are read when they are needed; nothing but the `general` texts is kept.
class LanguageFile {
public:
    static constexpr size_t kPathSize = 260;
    static constexpr size_t kSectionSize = 64;
    static constexpr size_t kCharsetSize = 63;
    static constexpr size_t kTranslatorNameSize = 63;
    static constexpr size_t kTranslatorUrlSize = 255;
    // Every value is read through a buffer of this size.
    static constexpr size_t kValueSize = 4096;

    // Makes `filePath` the active language file when a file or folder of that
    // name exists (a folder then simply yields no values); otherwise leaves no
    // file active. Reads the `general` section either way it is active.
    bool load(const char* filePath);
    // No language file active: built-in texts everywhere.
    void clear();
    // Makes `filePath` the active file without reading it or asking whether it
    // exists, for writing one. False, with nothing active, when it does not fit.
    bool useForWriting(const char* filePath);

    bool isActive() const { return path[0] != '\0'; }

    // Makes `name` the section that lookups read, cut to 63 characters.
    void setSection(const char* name);
    // setSection of "menu_<id>" or "dialog_<id>".
    void setNumberedSection(const char* prefix, uint32_t id);

    // Reads `key` from the current section into `out` (cut to `size` - 1
    // characters). True only when a file is active and the value is not empty.
    bool lookupTranslation(const char* key, char* out, size_t size);
    bool lookupTranslation(uint32_t id, char* out, size_t size);

    // The key of a menu item that opens a submenu: 70001 + position on a menu's
    // top level, else 71001, 71002... in the order the items are met walking
    // the menu depth first. Restart the numbering per menu with
    // resetPopupCounter.
    uint32_t popupKey(bool topLevel, int position);
    void resetPopupCounter() { popupCounter = 0; }

    const char* filePath() const { return path; }
    const char* currentSection() const { return section; }
    bool rightToLeft() const { return rtl; }
    const char* charset() const { return charsetText; }
    const char* translatorName() const { return translatorNameText; }
    const char* translatorUrl() const { return translatorUrlText; }

private:
    char path[kPathSize] = "";
    char section[kSectionSize] = "";
    bool rtl = false;
    char charsetText[kCharsetSize] = "";
    char translatorNameText[kTranslatorNameSize] = "";
    char translatorUrlText[kTranslatorUrlSize] = "";
    uint32_t popupCounter = 0;
};

// The one language file of the run, used by getString and the menu and dialog
// translation.
LanguageFile& languageFile();

// "<program path minus extension>_lng.ini". False, with `out` empty, when the
// program's path is unknown or the name does not fit.
bool defaultLanguageFilePath(char* out, size_t size);

// Activates the default language file when it exists. Called once at
// start-up; the choice holds for the whole run.
bool loadLanguageFile();
