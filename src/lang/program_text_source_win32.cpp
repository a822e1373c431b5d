/*
 * On Windows the texts are read from the running executable's own resources.
 */
#include "lang/program_text_source.h"

#include "lang/module_text_source_win32.h"

std::unique_ptr<LanguageTextSource> programTextSource() {
    return std::make_unique<ModuleTextSource>(GetModuleHandleA(nullptr));
}
