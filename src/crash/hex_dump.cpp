/*
 * Writes a fixed number of bytes as upper-case hex pairs, high nibble first, separated by spaces.
 */
#include "crash/hex_dump.h"

void formatHexDump(const uint8_t (&bytes)[HEX_DUMP_BYTES], int groupSize,
                   char (&out)[HEX_DUMP_TEXT_SIZE]) {
    static const char digits[] = "0123456789ABCDEF";
    size_t length = 0;
    for (size_t i = 0; i < HEX_DUMP_BYTES; ++i) {
        // At most 5 characters per byte: 640 of the 1024.
        if (i > 0) {
            out[length++] = ' ';
        }
        // With groupSize 4, bytes 0, 4 and 8 get two extra spaces, as in "  12 34 56 78   9A"; a
        // groupSize of 0 turns grouping off.
        if (groupSize > 0 && i % static_cast<size_t>(groupSize) == 0) {
            out[length++] = ' ';
            out[length++] = ' ';
        }
        out[length++] = digits[bytes[i] >> 4];
        out[length++] = digits[bytes[i] & 0x0F];
    }
    out[length] = '\0';
}
