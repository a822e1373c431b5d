#pragma once

#include <cstddef>
#include <string>

#include "os/file_handle.h"

// Writes `text` cut to `bufferSize` - 1 bytes, the room a line or cell has in
// a work buffer; the cut never splits a character. The write's result.
bool writeCutText(FileHandle file, const std::string& text, size_t bufferSize);
