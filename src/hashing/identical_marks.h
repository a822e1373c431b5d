#pragma once

#include <cstddef>
#include <cstdint>

#include "hashing/file_item.h"

// Background colours (0x00BBGGRR) of the groups of identical files, by group
// number modulo 8, and of rows whose hash is on the clipboard.
extern const uint32_t kGroupColours[8];
constexpr uint32_t kClipboardMatchColour = 0xE8FFE8;
constexpr uint32_t kMarkedTextColour = 0x000000;
uint32_t groupColour(int32_t group);

// Numbers the groups of records whose SHA1, MD5 and CRC-32 are all equal:
// 1, 2, ... in the order of each group's first record; records with no equal
// partner get 0. Every slot takes part, removed ones included.
void markIdenticalGroups(FileItem* const* items, size_t count);
