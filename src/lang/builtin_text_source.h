#pragma once

#include "lang/language_file_writer.h"

// The texts of the built-in tables (menus, dialogs, string table), which the
// resource script is made from: the native program's texts, in UTF-8.
class BuiltinTextSource : public LanguageTextSource {
public:
    void writeMenus(LanguageFileWriter& writer) override;
    void writeDialogs(LanguageFileWriter& writer) override;
    size_t loadString(uint32_t id, char* out, size_t size) override;
};
