#pragma once

#include <cstddef>

// The FileVersion and ProductVersion strings of a Windows executable or
// library, from the string table its translation entry names, or "040904E4"
// when the file names none or one it lacks. Values are trimmed of blanks and
// cut to `size` - 1 characters; a missing value is empty. False when the file
// has no version resource at all. Natively the resource is read from the
// file's own bytes, so the same files give the same texts on both systems.
bool readVersionStrings(const char* path, char* fileVersion, char* productVersion, size_t size);
