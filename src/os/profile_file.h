#pragma once

#include <cstddef>
#include <cstdint>

// INI-style private-profile files ("[Section]" lines, "key=value" lines), read
// and written one value per call with nothing cached between calls. Section
// and key names match without regard to case. On Windows these are the
// system's private-profile services; elsewhere an implementation that behaves
// the same way for everything the program relies on.

// The integer value of a key, from its leading decimal digits; `defaultValue`
// when the section or key is missing.
uint32_t profileGetInt(const char* section, const char* key, int32_t defaultValue,
                       const char* path);

// Copies the value of a key (blanks and one pair of surrounding quotes
// stripped) into `out`, cut to `size` - 1 characters, or `defaultValue` when
// the section or key is missing. Returns the number of characters copied.
size_t profileGetString(const char* section, const char* key, const char* defaultValue, char* out,
                        size_t size, const char* path);

// Sets a key, replacing its value in place or appending it at the end of its
// section, and creates the section and the file when needed. A null `value`
// removes the key; a null `key` removes the whole section. Returns false when
// the file cannot be written.
bool profileWriteString(const char* section, const char* key, const char* value, const char* path);
