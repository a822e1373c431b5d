/*
 * Writes the run's language file with every text of the built-in tables, leaving out the crash
 * dialog.
 */
#include "lang/builtin_text_source.h"
#include "lang/language_file.h"
#include "lang/language_file_writer.h"
#include "resource_ids.h"

namespace {

const uint32_t kSkipDialogs[] = {IDD_CRASH, 0};

}  // namespace

bool saveLanguageFile(const char* path) {
    BuiltinTextSource source;
    return writeLanguageFile(languageFile(), path, source, kSkipDialogs);
}

bool saveLanguageFile() {
    char path[LanguageFile::kPathSize];
    // Nothing is written when no default path can be built.
    return defaultLanguageFilePath(path, sizeof path) && saveLanguageFile(path);
}
