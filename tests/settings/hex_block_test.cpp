/*
 * Tests the hex block codec. encodeHexBlock writes bytes as upper-case digit pairs separated by
 * single spaces, ends them with a terminator and returns how many bytes it wrote. It drops whole
 * bytes that don't fit. decodeHexBlock reads pairs leniently, stops when the block is full and
 * returns how many bytes it stored.
 */
#include "settings/hex_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

TEST(HexBlockTest, EncodesPairsSeparatedBySpaces) {
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00, 0x7c};
    char out[16] = "unchanged";
    EXPECT_EQ(encodeHexBlock(bytes, 3, out, sizeof out), 3u);
    EXPECT_STREQ(out, "0A FF 00");
    // Zero bytes still writes the terminator, leaving an empty string.
    EXPECT_EQ(encodeHexBlock(bytes, 0, out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(encodeHexBlock(bytes + 3, 1, out, sizeof out), 1u);
    EXPECT_STREQ(out, "7C");
}

TEST(HexBlockTest, DropsWhatDoesNotFit) {
    struct FitCase {
        size_t size;
        size_t outSize;
        size_t written;
    };
    // n bytes need 3n characters with the terminator: 8193 / 3 gives 2731, a 5-character buffer
    // fits only one pair, and 2 characters fit none.
    const FitCase cases[] = {
        {2731, 8193, 2731}, {2732, 8193, 2731}, {5000, 8193, 2731}, {2, 6, 2}, {2, 5, 1}, {1, 2, 0},
    };
    const std::string source = pseudoRandomBytes(5000);
    const auto* bytes = reinterpret_cast<const uint8_t*>(source.data());
    for (const FitCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.size) + " bytes into " + std::to_string(test.outSize));
        std::vector<char> out(test.outSize, '#');
        EXPECT_EQ(encodeHexBlock(bytes, test.size, out.data(), out.size()), test.written);
        const std::string text = out.data();
        EXPECT_EQ(text.size(), test.written == 0 ? 0 : test.written * 3 - 1);
        uint8_t back[5000];
        // Decoding what was encoded returns the same count and bytes.
        EXPECT_EQ(decodeHexBlock(text.c_str(), back, sizeof back), test.written);
        EXPECT_EQ(hexOf(back, test.written), hexOf(bytes, test.written));
    }
}

TEST(HexBlockTest, DecodesLeniently) {
    struct DecodeCase {
        const char* text;
        size_t size;
        const char* after;  // the 4-byte block after decoding into "eeeeeeee"
        size_t stored;
    };
    // Spaces are skipped and each byte takes the next two characters, read as hex up to the first
    // non-digit. "G1" and "-1" give 0, "1G" gives 1, "x0A" gives 00 then 0A, and a lone last digit
    // gives its own value.
    const DecodeCase cases[] = {
        {"0A FF", 4, "0affeeee", 2},
        {"0AFF", 4, "0affeeee", 2},
        {"  0A   FF  ", 4, "0affeeee", 2},
        {"ff 7f", 4, "ff7feeee", 2},
        {"G1", 4, "00eeeeee", 1},
        {"1G", 4, "01eeeeee", 1},
        {"-1", 4, "00eeeeee", 1},
        {"0AF", 4, "0a0feeee", 2},
        {"A", 4, "0aeeeeee", 1},
        {"G", 4, "00eeeeee", 1},
        {"x0A", 4, "000aeeee", 2},
        {"   ", 4, "eeeeeeee", 0},
        {"", 4, "eeeeeeee", 0},
        {"01 02 03 04 05 06", 4, "01020304", 4},
        {"01 02 03 04", 2, "0102eeee", 2},
    };
    for (const DecodeCase& test : cases) {
        SCOPED_TRACE(test.text);
        uint8_t block[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(decodeHexBlock(test.text, block, test.size), test.stored);
        EXPECT_EQ(hexOf(block, 4), test.after);
    }
}

}  // namespace
