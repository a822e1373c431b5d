#pragma once

#include <cstddef>
#include <cstdint>

// Byte blocks kept as text in the configuration file: two upper-case hex
// digits per byte, separated by single spaces ("0A FF 00").

// Writes as many whole bytes as fit in `outSize` (three characters each, the
// last byte's space giving way to the terminator) and drops the rest.
// Returns the number of bytes written; `out` is empty for none.
size_t encodeHexBlock(const uint8_t* data, size_t size, char* out, size_t outSize);

// Reads text written by hand as well as by encodeHexBlock: spaces are
// skipped, any other character starts a pair of characters whose leading hex
// digits give the next byte (0 when there are none; a last character alone
// counts as a pair). Stops at the end of the text or after `size` bytes and
// leaves the bytes beyond untouched. Returns the number of bytes stored.
size_t decodeHexBlock(const char* text, uint8_t* data, size_t size);
