#pragma once

#include <cstddef>
#include <cstdint>

// Texts shared by the file columns, the reports and the copy commands.

// Each byte as two hex digits, in upper case when asked (the list's
// ShowHashesInUpperCase option). `output` needs 2 * count + 1 bytes.
char* hexText(const uint8_t* bytes, size_t count, char* output, bool upperCase);

// The CRC-32 as eight hex digits.
char* crcText(uint32_t crc, char* output, bool upperCase);

// The local date and time of a UTC file time in the user's formats, or
// `fallback` for 0, unconvertible times and years up to 1985. `output`
// needs kMinCellBuffer characters.
char* formatFileTime(uint64_t fileTime, char* output, const char* fallback);

// A decimal digit text grouped as the user's locale groups numbers; empty
// when that fails. `output` holds kNumberTextSize characters.
constexpr size_t kNumberTextSize = 32;
char* formatNumberText(const char* digits, char* output);

// The part of a path after its last separator (the whole path without one):
// '\' or '/' on Windows, only '/' natively. A '\' that is the second byte of
// a double-byte character is no separator.
const char* fileNamePart(const char* path);
