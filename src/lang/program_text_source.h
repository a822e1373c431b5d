#pragma once

#include <memory>

#include "lang/language_file_writer.h"

// The texts the running program shows: its own resources on Windows, the
// built-in tables (the resources' single source) natively.
std::unique_ptr<LanguageTextSource> programTextSource();
