#pragma once

#include <windows.h>

#include "lang/language_file_writer.h"

// The texts of a module's menu, dialog and string resources, in the ANSI code
// page. Every dialog is created hidden, without a parent and with a procedure
// that handles nothing, so neither its own code nor its translation runs.
class ModuleTextSource : public LanguageTextSource {
public:
    explicit ModuleTextSource(HMODULE module) : module(module) {}
    void writeMenus(LanguageFileWriter& writer) override;
    void writeDialogs(LanguageFileWriter& writer) override;
    size_t loadString(uint32_t id, char* out, size_t size) override;

private:
    HMODULE module;
};
