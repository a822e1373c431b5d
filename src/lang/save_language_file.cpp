#include "lang/language_file.h"
#include "lang/language_file_writer.h"
#include "lang/program_text_source.h"
#include "resource_ids.h"

namespace {

// The crash dialog is never translated, so translators are not offered it.
const uint32_t kSkipDialogs[] = {IDD_CRASH, 0};

}  // namespace

bool saveLanguageFile(const char* path) {
    const std::unique_ptr<LanguageTextSource> source = programTextSource();
    return writeLanguageFile(languageFile(), path, *source, kSkipDialogs);
}

bool saveLanguageFile() {
    char path[LanguageFile::kPathSize];
    return defaultLanguageFilePath(path, sizeof path) && saveLanguageFile(path);
}
