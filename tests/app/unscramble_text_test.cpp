/*
 * Checks scrambleText and unscrambleText. Each byte is XORed with SCRAMBLE_CONSTANT and with a key
 * that falls by one per position, and the keys repeat every 256 positions. Output is cut to its
 * buffer, and the stored about and link texts must read back to the version text and
 * HOME_PAGE_ADDRESS.
 */
#include "app/unscramble_text.h"

#include <gtest/gtest.h>

#include <string>

#include "crumblewick_version.h"

namespace {

// 300 bytes holds every text read here, since unscrambleText cuts its output to the buffer size
// given.
std::string unscrambled(const char* text) {
    char out[300];
    unscrambleText(text, out, sizeof out);
    return out;
}

TEST(UnscrambleTextTest, EachByteIsXoredWithAFallingKeyAndTheConstant) {
    EXPECT_EQ(unscrambled(""), "");
    // Position 0 uses the start key, position 1 one less.
    const char two[] = {static_cast<char>('A' ^ SCRAMBLE_START_KEY ^ SCRAMBLE_CONSTANT),
                        static_cast<char>('B' ^ (SCRAMBLE_START_KEY - 1) ^ SCRAMBLE_CONSTANT),
                        '\0'};
    EXPECT_EQ(unscrambled(two), "AB");
}

TEST(UnscrambleTextTest, KeysRepeatAfter256Positions) {
    const std::string plain(300, 'x');
    char scrambled[301];
    scrambleText(plain.c_str(), scrambled, sizeof scrambled);
    // Equal plain bytes 256 positions apart scramble alike, while neighbouring ones differ.
    EXPECT_EQ(scrambled[0], scrambled[256]);
    EXPECT_EQ(scrambled[1], scrambled[257]);
    EXPECT_NE(scrambled[0], scrambled[1]);
}

TEST(UnscrambleTextTest, ScramblingIsUndone) {
    const std::string plain = "Crumblewick https://crumblewick.app/ C:\\x";
    char scrambled[64];
    scrambleText(plain.c_str(), scrambled, sizeof scrambled);
    EXPECT_NE(std::string(scrambled), plain);
    EXPECT_EQ(unscrambled(scrambled), plain);
}

TEST(UnscrambleTextTest, OutputIsCutToItsBuffer) {
    char scrambled[16];
    scrambleText("abcdef", scrambled, sizeof scrambled);
    char out[4] = "zzz";
    // A 4-byte buffer holds three characters and the terminator, so "abcdef" comes back as "abc".
    unscrambleText(scrambled, out, sizeof out);
    EXPECT_STREQ(out, "abc");
}

TEST(UnscrambleTextTest, TheStoredTextsReadBackInFull) {
    const std::string about = unscrambled(SCRAMBLED_ABOUT_TEXT);
    EXPECT_EQ(about.rfind("Crumblewick v", 0), 0u) << about;
    EXPECT_NE(about.find(CRUMBLEWICK_VERSION_TEXT), std::string::npos) << about;
    EXPECT_EQ(unscrambled(SCRAMBLED_ABOUT_LINK), HOME_PAGE_ADDRESS);
    EXPECT_EQ(unscrambled(SCRAMBLED_STATUS_LINK), HOME_PAGE_ADDRESS);
    EXPECT_EQ(unscrambled(SCRAMBLED_STATUS_LINK_CAPTION), "crumblewick.app");
}

}  // namespace
