/*
 * Holds the state of one language file: its path, the section lookups read, and the texts of the
 * general section. Values are read from the file through the profile functions at each lookup. A
 * non-empty path is what makes the file active, so clear simply resets the whole object, and every
 * failing load or useForWriting leaves nothing active. A section must be chosen before
 * lookupTranslation reads from it.
 */
#include "lang/language_file.h"

#include <cstdio>
#include <cstring>

#include "common/sibling_path.h"
#include "os/module_path.h"
#include "os/path_exists.h"
#include "os/profile_file.h"

namespace {

// snprintf cuts the text to size - 1 characters and always terminates it.
void copyCut(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text);
}

}  // namespace

bool LanguageFile::load(const char* filePath) {
    // Clearing first means a failed load leaves no file active and none of an earlier file's
    // general texts.
    clear();
    // A path that is too long is refused rather than cut, because a cut path would name a
    // different file.
    if (filePath == nullptr || std::strlen(filePath) >= kPathSize || !pathExists(filePath)) {
        return false;
    }
    copyCut(path, sizeof path, filePath);
    setSection("general");
    // Only the exact value 1 turns on right-to-left.
    rtl = profileGetInt("general", "rtl", 0, path) == 1;
    profileGetString("general", "charset", "", charsetText, sizeof charsetText, path);
    profileGetString("general", "TranslatorName", "", translatorNameText, sizeof translatorNameText,
                     path);
    profileGetString("general", "TranslatorURL", "", translatorUrlText, sizeof translatorUrlText,
                     path);
    return true;
}

void LanguageFile::clear() {
    *this = LanguageFile();
}

bool LanguageFile::useForWriting(const char* filePath) {
    clear();
    if (filePath == nullptr || filePath[0] == '\0' || std::strlen(filePath) >= kPathSize) {
        return false;
    }
    copyCut(path, sizeof path, filePath);
    setSection("general");
    return true;
}

void LanguageFile::setSection(const char* name) {
    copyCut(section, sizeof section, name);
}

void LanguageFile::setNumberedSection(const char* prefix, uint32_t id) {
    // For example, "dialog" and 101 give "dialog_101".
    std::snprintf(section, sizeof section, "%s_%u", prefix, static_cast<unsigned>(id));
}

bool LanguageFile::lookupTranslation(const char* key, char* out, size_t size) {
    if (size == 0) {
        return false;
    }
    // `out` is emptied before any other check, so every false return leaves it empty.
    out[0] = '\0';
    if (!isActive()) {
        return false;
    }
    profileGetString(section, key, "", out, size, path);
    // With "" as the default, a missing key and an empty value both count as no translation.
    return out[0] != '\0';
}

bool LanguageFile::lookupTranslation(uint32_t id, char* out, size_t size) {
    char key[16];
    std::snprintf(key, sizeof key, "%u", static_cast<unsigned>(id));
    return lookupTranslation(key, out, size);
}

uint32_t LanguageFile::popupKey(bool topLevel, int position) {
    if (topLevel) {
        // For example, position 2 on the top level gives 70003. Deeper levels ignore the position
        // and count 71001, 71002 and so on.
        return 70001 + static_cast<uint32_t>(position);
    }
    return 71000 + ++popupCounter;
}

LanguageFile& languageFile() {
    // A function-local static, created on the first call and shared for the rest of the run.
    static LanguageFile file;
    return file;
}

bool defaultLanguageFilePath(char* out, size_t size) {
    char modulePath[LanguageFile::kPathSize];
    if (!getModulePath(modulePath, sizeof modulePath)) {
        if (size > 0) {
            out[0] = '\0';
        }
        return false;
    }
    return siblingPath(modulePath, "_lng.ini", out, size);
}

bool loadLanguageFile() {
    char filePath[LanguageFile::kPathSize];
    if (!defaultLanguageFilePath(filePath, sizeof filePath)) {
        languageFile().clear();
        return false;
    }
    return languageFile().load(filePath);
}
