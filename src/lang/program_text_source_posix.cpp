/*
 * Natively the program's texts come from the compiled-in built-in tables.
 */
#include "lang/program_text_source.h"

#include "lang/builtin_text_source.h"

std::unique_ptr<LanguageTextSource> programTextSource() {
    return std::make_unique<BuiltinTextSource>();
}
