/*
 * Checks formatHexDump on a fixed byte pattern: upper-case hex pairs, one space between pairs when
 * ungrouped, and extra spacing when bytes are grouped.
 */
#include "crash/hex_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string dump(int groupSize) {
    uint8_t bytes[HEX_DUMP_BYTES];
    for (size_t i = 0; i < HEX_DUMP_BYTES; ++i) {
        // Bytes run A0, A2, and so on, wrapping as bytes do: byte 47 is FE, byte 48 is 00, and
        // byte 127 is 0x9E (414 mod 256), with the 128 bytes the size checks expect.
        bytes[i] = static_cast<uint8_t>(i * 2 + 0xA0);
    }
    char text[HEX_DUMP_TEXT_SIZE];
    formatHexDump(bytes, groupSize, text);
    return text;
}

TEST(HexDumpTest, UngroupedBytesAreSeparatedByOneSpace) {
    const std::string text = dump(0);
    EXPECT_EQ(text.substr(0, 18), "A0 A2 A4 A6 A8 AA ");
    EXPECT_EQ(text.size(), 128u * 3 - 1);
    // Upper-case digits, wrapping past FF.
    EXPECT_EQ(text.substr(3 * 47, 8), "FE 00 02");
    EXPECT_EQ(text.substr(text.size() - 2), "9E");
}

TEST(HexDumpTest, GroupsOfFourStartWithTwoSpacesAndAreSeparatedByThree) {
    const std::string text = dump(4);
    EXPECT_EQ(text.substr(0, 29), "  A0 A2 A4 A6   A8 AA AC AE  ");
    // Each of the 32 groups of four adds two spaces on top of the ungrouped length.
    EXPECT_EQ(text.size(), 128u * 3 - 1 + 32 * 2);
}

TEST(HexDumpTest, OtherGroupSizes) {
    EXPECT_EQ(dump(1).substr(0, 11), "  A0   A2  ");
    // A negative group size formats the same as 0.
    EXPECT_EQ(dump(-3), dump(0));
}

}  // namespace
