#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of stack and code shown in a crash report.
constexpr size_t HEX_DUMP_BYTES = 128;
// Room for the text of HEX_DUMP_BYTES bytes with any grouping.
constexpr size_t HEX_DUMP_TEXT_SIZE = 1024;

// The HEX_DUMP_BYTES bytes as upper-case hex pairs separated by one space;
// with `groupSize` > 0 two more spaces go before every group, the first one
// included.
void formatHexDump(const uint8_t (&bytes)[HEX_DUMP_BYTES], int groupSize,
                   char (&out)[HEX_DUMP_TEXT_SIZE]);
