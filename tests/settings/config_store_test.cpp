/*
 * Tests ConfigStore, which reads or writes keys of one section in a text file: a first argument of
 * 0 loads and 1 saves. Each exchange call fills its variable from the file or from the given
 * default on load, or writes it on save, and returns nonzero on success. The tests cover each
 * integer width, missing keys, the saved text format, key removal, hex blocks and their length
 * cut, and paths that can't be used as files.
 */
#include "settings/config_store.h"
#include "os/path_exists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

TEST(ConfigStoreTest, LoadsIntegersThroughEachWidth) {
    struct WidthCase {
        const char* stored;
        uint32_t asDword;
        int32_t asLong;
        uint16_t asWord;
        int16_t asShort;
    };
    // "70000" as a word wraps to 70000 - 65536 = 4464, and "40000" as a short becomes 40000 -
    // 65536 = -25536. "abc" loads as 0, not the default 5, because the key exists.
    const WidthCase cases[] = {
        {"4096", 4096, 4096, 4096, 4096},       {"-1", 0xFFFFFFFF, -1, 0xFFFF, -1},
        {"-2", 0xFFFFFFFE, -2, 0xFFFE, -2},     {"70000", 70000, 70000, 4464, 4464},
        {"40000", 40000, 40000, 40000, -25536}, {"abc", 0, 0, 0, 0},
    };
    TempDir dir;
    int index = 0;
    for (const WidthCase& test : cases) {
        SCOPED_TRACE(test.stored);
        // A name of its own per case: the system may cache a file it has read.
        const std::string path =
            dir.writeFile("w" + std::to_string(index++) + ".cfg",
                          std::string("[General]\r\nK=") + test.stored + "\r\n");
        ConfigStore store(0, path.c_str(), "General");
        // Starting at 9 with a default of 5 tells a stored value apart from one left alone or
        // defaulted.
        uint32_t asDword = 9;
        int32_t asLong = 9;
        int32_t asBool = 9;
        uint16_t asWord = 9;
        int16_t asShort = 9;
        EXPECT_NE(store.exchangeDword("K", asDword, 5), 0);
        EXPECT_NE(store.exchangeLong("K", asLong, 5), 0);
        EXPECT_NE(store.exchangeBool("K", asBool, 5), 0);
        EXPECT_NE(store.exchangeWord("K", asWord, 5), 0);
        EXPECT_NE(store.exchangeShort("K", asShort, 5), 0);
        EXPECT_EQ(asDword, test.asDword);
        EXPECT_EQ(asLong, test.asLong);
        // exchangeBool keeps the number as stored, so "-2" stays -2 rather than becoming 1.
        EXPECT_EQ(asBool, test.asLong);
        EXPECT_EQ(asWord, test.asWord);
        EXPECT_EQ(asShort, test.asShort);
    }
}

TEST(ConfigStoreTest, MissingKeysGiveTheDefaults) {
    TempDir dir;
    const std::string path = dir.writeFile("d.cfg", "[General]\r\nOther=1\r\n");
    ConfigStore store(0, path.c_str(), "General");
    uint32_t asDword = 9;
    int32_t asLong = 9;
    uint16_t asWord = 9;
    int16_t asShort = 9;
    char text[8] = "x";
    store.exchangeDword("K", asDword, 0xFFFFFFF0);
    store.exchangeLong("K", asLong, -3);
    store.exchangeWord("K", asWord, 0xFFFE);
    store.exchangeShort("K", asShort, -4);
    // The 10-character default is cut to 7 characters plus the terminator to fit the 8-byte
    // buffer.
    store.exchangeString("K", text, "abcdefghij", sizeof text);
    EXPECT_EQ(asDword, 0xFFFFFFF0u);
    EXPECT_EQ(asLong, -3);
    EXPECT_EQ(asWord, 0xFFFE);
    EXPECT_EQ(asShort, -4);
    EXPECT_STREQ(text, "abcdefg");
}

TEST(ConfigStoreTest, SavesSignedDecimalAndTextUnchanged) {
    TempDir dir;
    const std::string path = dir.path("s.cfg");
    ConfigStore store(1, path.c_str(), "General");
    uint32_t asDword = 0xFFFFFFFF;
    int32_t asLong = -5;
    int32_t asBool = 1;
    uint16_t asWord = 65535;
    int16_t asShort = -2;
    char text[] = "C:\\Program Files\\a b.exe";
    EXPECT_NE(store.exchangeDword("Dword", asDword, 0), 0);
    EXPECT_NE(store.exchangeLong("Long", asLong, 0), 0);
    EXPECT_NE(store.exchangeBool("Bool", asBool, 0), 0);
    EXPECT_NE(store.exchangeWord("Word", asWord, 0), 0);
    EXPECT_NE(store.exchangeShort("Short", asShort, 0), 0);
    EXPECT_NE(store.exchangeString("Text", text, "", sizeof text), 0);
    // Unsigned 32-bit values are written signed, so 0xFFFFFFFF appears as -1, while a 16-bit 65535
    // appears as 65535.
    EXPECT_EQ(readFileBytes(path),
              "[General]\r\nDword=-1\r\nLong=-5\r\nBool=1\r\nWord=65535\r\nShort=-2\r\n"
              "Text=C:\\Program Files\\a b.exe\r\n");
    // A save pass leaves the caller's variables as they were.
    EXPECT_EQ(asDword, 0xFFFFFFFFu);
    EXPECT_EQ(asShort, -2);

    // Removal matches "word" to "Word" regardless of case, and removing an absent key still
    // reports success.
    EXPECT_NE(store.removeKey("word"), 0);
    EXPECT_NE(store.removeKey("NoSuchKey"), 0);
    EXPECT_EQ(readFileBytes(path),
              "[General]\r\nDword=-1\r\nLong=-5\r\nBool=1\r\nShort=-2\r\n"
              "Text=C:\\Program Files\\a b.exe\r\n");
}

TEST(ConfigStoreTest, BinaryBlocksRoundTripAndReportPresence) {
    TempDir dir;
    const std::string path = dir.path("b.cfg");
    uint8_t block[3] = {0x0A, 0xFF, 0x00};
    ConfigStore saver(1, path.c_str(), "General");
    EXPECT_NE(saver.exchangeBinary("Block", block, sizeof block), 0);
    // A zero-length block writes the key with an empty value.
    EXPECT_NE(saver.exchangeBinary("Empty", block, 0), 0);
    EXPECT_EQ(readFileBytes(path), "[General]\r\nBlock=0A FF 00\r\nEmpty=\r\n");

    ConfigStore loader(0, path.c_str(), "General");
    uint8_t back[4] = {1, 2, 3, 4};
    // Only 3 bytes are asked for, so the fourth byte keeps its 04.
    EXPECT_NE(loader.exchangeBinary("Block", back, 3), 0);
    EXPECT_EQ(hexOf(back, 4), "0aff0004");
    for (const char* absent : {"Empty", "Missing"}) {
        SCOPED_TRACE(absent);
        uint8_t untouched[2] = {7, 7};
        // An empty value counts as absent: the call returns 0 and leaves the buffer alone.
        EXPECT_EQ(loader.exchangeBinary(absent, untouched, 2), 0);
        EXPECT_EQ(hexOf(untouched, 2), "0707");
    }
}

TEST(ConfigStoreTest, LongBlocksAreCutToWhatTheTextHolds) {
    TempDir dir;
    const std::string path = dir.path("long.cfg");
    const std::string bytes = pseudoRandomBytes(3000);
    ConfigStore saver(1, path.c_str(), "General");
    ASSERT_NE(saver.exchangeBinary("Block", const_cast<char*>(bytes.data()), bytes.size()), 0);
    // 3000 bytes would need 8999 characters, but the saved text stops at 2731 pairs: 2731 * 3 - 1
    // = 8192 characters.
    EXPECT_EQ(readFileBytes(path).size(), std::string("[General]\r\nBlock=\r\n").size() + 8192);

    // The load buffer holds 8,191 characters: the last byte's second digit
    // is cut, so it comes back as its first digit's value.
    std::string back(3000, '\0');
    ConfigStore loader(0, path.c_str(), "General");
    EXPECT_NE(loader.exchangeBinary("Block", &back[0], back.size()), 0);
    const auto* sent = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto* got = reinterpret_cast<const uint8_t*>(back.data());
    // 2730 pairs with their spaces fill 8190 characters, and character 8191 is the first digit of
    // byte 2730. Byte 2731 keeps the 0 it started with.
    EXPECT_EQ(hexOf(got, 2730), hexOf(sent, 2730));
    EXPECT_EQ(got[2730], sent[2730] >> 4);
    EXPECT_EQ(got[2731], 0);
}

TEST(ConfigStoreTest, UnusableFilesLoseNothingAndCrashNothing) {
    TempDir dir;
    // Naming the folder itself gives a path that exists but can't be opened as a file.
    const std::string folder = dir.path("");
    // A name longer than the file system allows.
    const std::string longPath = dir.path(std::string(300, 'n') + ".cfg");
    for (const std::string& path : {folder, longPath}) {
        SCOPED_TRACE(path.size());
        ConfigStore loader(0, path.c_str(), "General");
        uint32_t value = 9;
        char text[8] = "x";
        uint8_t block[2] = {7, 7};
        loader.exchangeDword("K", value, 3);
        loader.exchangeString("K", text, "dflt", sizeof text);
        // Loading from either path gives the defaults and leaves the block as it was.
        EXPECT_EQ(loader.exchangeBinary("K", block, sizeof block), 0);
        EXPECT_EQ(value, 3u);
        EXPECT_STREQ(text, "dflt");
        EXPECT_EQ(hexOf(block, 2), "0707");

        ConfigStore saver(1, path.c_str(), "General");
        // On these paths the integer and string saves still return nonzero while the block save
        // returns 0.
        EXPECT_NE(saver.exchangeDword("K", value, 0), 0);
        EXPECT_NE(saver.exchangeString("K", text, "", sizeof text), 0);
        EXPECT_EQ(saver.exchangeBinary("K", block, sizeof block), 0);
    }
    // The folder is neither replaced nor removed by the save attempts.
    EXPECT_TRUE(pathExists(folder.c_str()));
    // Nothing is written under the name the long path would be cut to.
    ConfigStore cut(0, longPath.c_str(), "General");
    EXPECT_STREQ(cut.filePath, "");
    EXPECT_FALSE(pathExists(longPath.substr(0, 259).c_str()));
}

}  // namespace
