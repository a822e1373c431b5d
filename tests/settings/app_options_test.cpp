/*
 * Tests AppOptions::exchangeOptions in both directions through a ConfigStore: a store built with 0
 * loads values from the file, and one built with 1 saves them. describe flattens every persisted
 * field into one string, so a mismatch names the field. scrambled sets every field away from its
 * default, so a load that skipped a field would show. The tests check the defaults when no file
 * exists, the exact saved text and key order with a binary block after the options, damaged files,
 * the cut of LastProcess and the name configFilePath builds.
 */
#include "settings/app_options.h"
#include "settings/config_file_path.h"
#include "settings/config_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

using namespace std::string_literals;

// Every persisted option in one line, so a mismatch shows which one.
std::string describe(const AppOptions& o) {
    // The text fields sit in brackets so an empty string shows as "[]".
    return "grid=" + std::to_string(o.showGridLines) +
           " filter=" + std::to_string(o.saveFilterIndex) +
           " tip=" + std::to_string(o.showInfoTip) +
           " upper=" + std::to_string(o.showHashesInUpperCase) +
           " top=" + std::to_string(o.alwaysOnTop) +
           " clip=" + std::to_string(o.markHashInClipboard) +
           " ident=" + std::to_string(o.markIdenticals) +
           " procSort=" + std::to_string(o.selectProcessSort) + " proc=[" + o.lastProcess +
           "] version=" + std::to_string(o.extractFileVersion) +
           " sub=" + std::to_string(o.addSubFolders) + " folder=[" + o.selectFolderPath + "]";
}

// The expected describe output of a default-constructed AppOptions; the first test checks this
// before relying on it.
const char kDefaults[] =
    "grid=0 filter=0 tip=1 upper=0 top=0 clip=1 ident=1 procSort=0 proc=[] version=1 sub=0 "
    "folder=[]";

// Every field here differs from kDefaults, so a load that leaves a field alone fails the
// comparison.
AppOptions scrambled() {
    AppOptions o;
    o.showGridLines = 1;
    // Saved as "-1", and 0x1002 below is saved as "4098", as the expected file text shows.
    o.saveFilterIndex = 0xFFFFFFFF;
    o.showInfoTip = 0;
    o.showHashesInUpperCase = 1;
    o.alwaysOnTop = 7;
    o.markHashInClipboard = 0;
    o.markIdenticals = 0;
    o.selectProcessSort = 0x1002;
    std::strcpy(o.lastProcess, "C:\\Windows\\notepad.exe");
    o.extractFileVersion = 0;
    o.addSubFolders = 1;
    std::strcpy(o.selectFolderPath, "D:\\data");
    return o;
}

TEST(AppOptionsTest, StartsWithTheDefaultsAndLoadsThemWithoutAFile) {
    EXPECT_EQ(describe(AppOptions()), kDefaults);
    TempDir dir;
    AppOptions options = scrambled();
    // Loading from a file that doesn't exist puts each default back over the scrambled values.
    ConfigStore store(0, dir.path("absent.cfg").c_str(), "General");
    options.exchangeOptions(store);
    EXPECT_EQ(describe(options), kDefaults);
}

TEST(AppOptionsTest, SavesEveryKeyInOrderAndLoadsThemBack) {
    TempDir dir;
    const std::string path = dir.path("full.cfg");
    AppOptions saved = scrambled();
    // Byte i holds i*7 cut to 8 bits, so i = 37 gives 259, stored as 0x03 as the expected WinPos
    // text shows.
    uint8_t placement[44];
    for (int i = 0; i < 44; ++i) {
        placement[i] = static_cast<uint8_t>(i * 7);
    }
    // A save pass creates the file with the section header and CRLF line ends, one key per
    // exchange in call order.
    ConfigStore saver(1, path.c_str(), "General");
    saved.exchangeOptions(saver);
    // Written after the options, so WinPos comes last in the file.
    ASSERT_NE(saver.exchangeBinary("WinPos", placement, sizeof placement), 0);
    EXPECT_EQ(readFileBytes(path),
              "[General]\r\n"
              "ShowGridLines=1\r\n"
              "SaveFilterIndex=-1\r\n"
              "ShowInfoTip=0\r\n"
              "ShowHashesInUpperCase=1\r\n"
              "AlwaysOnTop=7\r\n"
              "MarkHashInClipboard=0\r\n"
              "MarkIdenticals=0\r\n"
              "SelectProcessSort=4098\r\n"
              "LastProcess=C:\\Windows\\notepad.exe\r\n"
              "ExtractFileVersion=0\r\n"
              "AddSubFolders=1\r\n"
              "SelectFolderPath=D:\\data\r\n"
              "WinPos=00 07 0E 15 1C 23 2A 31 38 3F 46 4D 54 5B 62 69 70 77 7E 85 8C 93 9A A1 "
              "A8 AF B6 BD C4 CB D2 D9 E0 E7 EE F5 FC 03 0A 11 18 1F 26 2D\r\n");

    AppOptions loaded;
    uint8_t placementBack[44] = {};
    // The section "general" and key "WINPOS" differ in case from what was saved and are still
    // found.
    ConfigStore loader(0, path.c_str(), "general");
    loaded.exchangeOptions(loader);
    EXPECT_NE(loader.exchangeBinary("WINPOS", placementBack, sizeof placementBack), 0);
    EXPECT_EQ(describe(loaded), describe(saved));
    EXPECT_EQ(hexOf(placementBack, 44), hexOf(placement, 44));
}

TEST(AppOptionsTest, BadFilesKeepWhatIsUsable) {
    struct BadCase {
        const char* what;
        std::string content;
        const char* expected;
    };
    const std::string megabyte(1 << 20, 'p');
    // The string literal suffix keeps the embedded NUL bytes. Junk lines are skipped without
    // losing the keys around them. An empty ShowInfoTip falls back to its default 1 rather than
    // keeping the scrambled 0, and "x9" loads as 0. The megabyte case uses nullptr to check only
    // two fields.
    const BadCase cases[] = {
        {"binary junk and NUL bytes",
         "\0\x01\xFF\r\n[General]\r\nShowGridLines=1\r\n\0\0\x01\x80 junk\r\n"
         "MarkIdenticals=0\r\n\x1A\x1A"s,
         "grid=1 filter=0 tip=1 upper=0 top=0 clip=1 ident=0 procSort=0 proc=[] version=1 "
         "sub=0 folder=[]"},
        {"a megabyte line", "[General]\r\nLastProcess=" + megabyte + "\r\nShowInfoTip=0\r\n",
         nullptr},
        {"empty and unreadable values", "[General]\r\nShowInfoTip=\r\nSaveFilterIndex=x9\r\n",
         "grid=0 filter=0 tip=1 upper=0 top=0 clip=1 ident=1 procSort=0 proc=[] version=1 "
         "sub=0 folder=[]"},
    };
    TempDir dir;
    int index = 0;
    for (const BadCase& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string path =
            dir.writeFile("bad" + std::to_string(index++) + ".cfg", test.content);
        AppOptions options = scrambled();
        ConfigStore store(0, path.c_str(), "General");
        options.exchangeOptions(store);
        if (test.expected != nullptr) {
            EXPECT_EQ(describe(options), test.expected);
        } else {
            // ShowInfoTip, on the line after the megabyte line, is still read.
            EXPECT_EQ(options.showInfoTip, 0);
            // The megabyte value comes back as its first 259 characters.
            EXPECT_EQ(std::string(options.lastProcess), megabyte.substr(0, 259));
        }
    }
}

TEST(AppOptionsTest, LastProcessIsCutTo259Characters) {
    TempDir dir;
    const std::string longPath = "C:\\" + std::string(300, 'q') + ".exe";
    const std::string path =
        dir.writeFile("cut.cfg", "[General]\r\nLastProcess=" + longPath + "\r\n");
    AppOptions options;
    ConfigStore store(0, path.c_str(), "General");
    options.exchangeOptions(store);
    // The 307-character path is cut to its first 259 characters.
    EXPECT_EQ(std::string(options.lastProcess), longPath.substr(0, 259));
}

TEST(ConfigFilePathTest, IsTheProgramPathWithCfg) {
    char path[260];
    // The name is the running program's path with a .cfg ending, so for this test binary it ends
    // in settings_tests.cfg.
    ASSERT_TRUE(configFilePath(path, sizeof path));
    const std::string text = path;
    const std::string tail = "settings_tests.cfg";
    ASSERT_GT(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    char tiny[8] = "x";
    // An 8-byte buffer is too small: the call fails and leaves an empty string, not the old "x".
    EXPECT_FALSE(configFilePath(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

}  // namespace
