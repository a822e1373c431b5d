#pragma once

#include <cstddef>

#include "hashing/file_item.h"

class ClipboardTextSource;

// Only the start of the clipboard text is searched, so the cost per record
// stays bounded whatever was copied.
constexpr size_t kClipboardTextSize = 256;
constexpr size_t kClipboardTextLimit = 254;

// Whether `pattern` occurs in `text` with ASCII letters compared without
// regard to case, trying every byte position.
bool containsNoCase(const char* text, const char* pattern);

// Sets clipMatch of every record from the clipboard's text: 1 when its MD5
// text occurs in it, else 2 when its SHA1 text does, else 0. With no text on
// the clipboard (or none readable) the marks keep their values.
void markClipboardHashes(FileItem* const* items, size_t count, ClipboardTextSource& clipboard);
