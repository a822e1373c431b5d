/*
 * Fills a language file with the built-in texts, writing each key only where the file has no
 * non-empty value yet. The LanguageFile supplies the path and current section, and its lookups
 * find existing values. A LanguageTextSource decides the order: menus through beginMenu and
 * writeMenuItem, dialogs through beginDialog and the caption and control writes, then strings.
 * `failed` collects every write result, so ok reports whether any write failed.
 */
#include "lang/language_file_writer.h"

#include <cstdio>
#include <cstring>

#include "lang/language_file.h"
#include "lang/menu_translation.h"
#include "os/profile_file.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameTextIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (foldCase(*a) != foldCase(*b)) {
            return false;
        }
    }
    // The texts are equal only when both end together, so a prefix does not match.
    return *a == *b;
}

// The profile reader strips surrounding blanks and one pair of surrounding
// quotes; such a value is written inside one more pair of quotes so that it
// reads back as it was written (the string table has a text in quotes).
bool needsQuotes(const char* value) {
    const size_t length = std::strlen(value);
    if (length == 0) {
        return false;
    }
    if (isBlank(value[0]) || isBlank(value[length - 1])) {
        return true;
    }
    // For example, the value "x" including its quotes would read back as x, so it is written
    // wrapped in one more pair of quotes.
    return length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0];
}

}  // namespace

LanguageFileWriter::LanguageFileWriter(LanguageFile& file, const uint32_t* skipDialogs)
    : file(file), skipDialogs(skipDialogs) {}

bool LanguageFileWriter::writeIfMissing(const char* key, const char* value) {
    char present[LanguageFile::kValueSize];
    // The lookup reads the current section, so the caller must already have chosen the section the
    // write goes to.
    if (file.lookupTranslation(key, present, sizeof present)) {
        return false;
    }
    bool written;
    if (needsQuotes(value)) {
        // Two more characters than a value buffer, room for the added pair of quotes.
        char quoted[LanguageFile::kValueSize + 2];
        std::snprintf(quoted, sizeof quoted, "\"%s\"", value);
        written = profileWriteString(file.currentSection(), key, quoted, file.filePath());
    } else {
        written = profileWriteString(file.currentSection(), key, value, file.filePath());
    }
    // Once set, `failed` stays set for every later write.
    failed = failed || !written;
    return written;
}

bool LanguageFileWriter::writeIfMissing(uint32_t key, const char* value) {
    char name[16];
    std::snprintf(name, sizeof name, "%u", static_cast<unsigned>(key));
    return writeIfMissing(name, value);
}

void LanguageFileWriter::beginMenu(uint32_t id) {
    file.setNumberedSection("menu", id);
    file.resetPopupCounter();
}

void LanguageFileWriter::writeMenuItem(bool topLevel, int position, bool hasSubmenu,
                                       uint32_t commandId, const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return;
    }
    // The accelerator text stays with the program: a translation gets it
    // appended again when the menu is loaded.
    char cut[LanguageFile::kValueSize];
    // The copy lets the tab be cut without touching the caller's text. For example,
    // "&Open\tCtrl+O" becomes "&Open".
    std::snprintf(cut, sizeof cut, "%s", text);
    char* tab = std::strchr(cut, '\t');
    if (tab != nullptr) {
        *tab = '\0';
    }
    // Returning earlier for items without text keeps such items from calling menuItemKey, so they
    // never advance the popup counter.
    writeIfMissing(menuItemKey(file, topLevel, position, hasSubmenu, commandId), cut);
}

bool LanguageFileWriter::beginDialog(uint32_t id) {
    // The list ends at 0, so dialog id 0 can never be listed for skipping.
    for (const uint32_t* skip = skipDialogs; skip != nullptr && *skip != 0; ++skip) {
        if (*skip == id) {
            return false;
        }
    }
    file.setNumberedSection("dialog", id);
    return true;
}

void LanguageFileWriter::writeDialogCaption(const char* caption) {
    if (caption != nullptr && caption[0] != '\0') {
        writeIfMissing("caption", caption);
    }
}

void LanguageFileWriter::writeDialogControl(int id, const char* className, const char* text) {
    // Ids of 0 and below cover the -1 of controls that are never addressed. The class name is
    // compared without regard to case.
    if (id <= 0 || text == nullptr || text[0] == '\0' ||
        (className != nullptr && sameTextIgnoringCase(className, "sysdatetimepick32"))) {
        return;
    }
    writeIfMissing(static_cast<uint32_t>(id), text);
}

bool writeLanguageFile(LanguageFile& file, const char* path, LanguageTextSource& source,
                       const uint32_t* skipDialogs) {
    if (!file.useForWriting(path)) {
        return false;
    }
    LanguageFileWriter writer(file, skipDialogs);
    writer.writeIfMissing("TranslatorName", "");
    writer.writeIfMissing("TranslatorURL", "");
    source.writeMenus(writer);
    source.writeDialogs(writer);
    file.setSection("strings");
    char text[LanguageFile::kValueSize];
    // `id` is 32 bits wide, so the loop ends after 0xFFFF and tries every 16-bit string id.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        if (source.loadString(id, text, sizeof text) > 0) {
            writer.writeIfMissing(id, text);
        }
    }
    // The file is cleared at the end, so `file` is inactive afterwards whether the writes
    // succeeded or not.
    file.clear();
    return writer.ok();
}
