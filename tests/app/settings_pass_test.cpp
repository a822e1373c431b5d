/*
 * Checks exchangeSettings, which loads (save 0) or saves (save 1) the options, window placement
 * and file-list layout through a config file, and which queues the command-line sources on load.
 * Session holds one run's objects and builds a SettingsPass over them for each pass, marking it
 * no-save-load when the arguments say so. RecordingWindow stands in for the main window: it always
 * reports the same rectangle and records each placement applied to it. isUsableWindowPosition is
 * checked on its own against a 1280 by 1024 screen.
 */
#include "app/settings_pass.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hashing/file_list.h"
#include "os/clipboard_text.h"
#include "os/path_exists.h"
#include "settings/app_options.h"
#include "support/temp_dir.h"
#include "support/fake_clipboard.h"
#include "support/test_bytes.h"

namespace {

class RecordingWindow : public SettingsWindow {
public:
    void readPlacement(WindowPlacement& placement) override {
        placement.showCommand = 1;
        placement.left = 10;
        placement.top = 20;
        placement.right = 410;
        placement.bottom = 320;
    }
    void applyWindowPosition(const WindowPlacement& placement) override {
        applied.push_back(placement);
    }
    std::vector<WindowPlacement> applied;
};

// One run's objects, as the main window or the command-line report holds them.
struct Session {
    explicit Session(ArgumentList args)
        : arguments(std::move(args)), fileList(options, crypto, clipboard) {
        fileList.init(nullptr);
    }
    void pass(int save, const std::string& configPath, SettingsWindow* window = nullptr) {
        SettingsPass settings{
            arguments, options,           fileList, placement, hasNoSaveLoad(arguments),
            window,    configPath.c_str()};
        exchangeSettings(settings, save);
    }

    ArgumentList arguments;
    AppOptions options;
    NoClipboard clipboard;
    CryptoService& crypto = platformCryptoService();
    // Declared after options, clipboard and crypto because members are built in declaration order,
    // so those already exist when the constructor hands them to fileList. Moving this member up
    // would pass unbuilt objects.
    FileList fileList;
    WindowPlacement placement;
};

TEST(SettingsPassTest, LoadQueuesTheCommandLineSourcesEvenWithoutTheFile) {
    TempDir dir;
    const std::string data = dir.makeDir("data");
    // The last character of the folder path, its separator, joins data and sub, so sub lies inside
    // data and /folder data is expected to queue both.
    const std::string sub = dir.makeDir(std::string("data") + dir.path("").back() + "sub");
    Session run(
        {"/file", "a.txt", "/nosaveload", "/file", "b.txt", "/folder", data, "/files", "c", "d"});
    // Loading with no config file still queues every source, and a load never creates the file.
    run.pass(0, dir.path("crumblewick.cfg"));
    const std::vector<std::string> expected = {
        "a.txt", "b.txt", data, sub, "c", "d",
    };
    EXPECT_EQ(run.options.sourcePaths, expected);
    EXPECT_FALSE(pathExists(dir.path("crumblewick.cfg").c_str()));
}

// An empty source would stand for the current folder, which nobody named.
TEST(SettingsPassTest, SourceOptionWithoutItsPathQueuesNothing) {
    TempDir dir;
    for (const ArgumentList& arguments : std::vector<ArgumentList>{
             {"/nosaveload", "/file"}, {"/folder"}, {"/folder", "/nosaveload"}, {"/files"}}) {
        Session run(arguments);
        run.pass(0, dir.path("c.cfg"));
        EXPECT_EQ(run.options.sourcePaths, std::vector<std::string>{}) << arguments[0];
    }
}

// The report option and its file, and every other option, are never taken
// for paths, wherever they stand.
TEST(SettingsPassTest, FilesTakesOnlyPaths) {
    TempDir dir;
    Session run({"/files", "a.txt", "/STEXT", "out.txt", "b.txt", "/nosaveload", "/file", "c.txt",
                 "d.txt"});
    run.pass(0, dir.path("c.cfg"));
    // c.txt from /file comes first although /files stands earlier, and /STEXT with out.txt is
    // skipped in the middle of the /files paths.
    const std::vector<std::string> expected = {"c.txt", "a.txt", "b.txt", "d.txt"};
    EXPECT_EQ(run.options.sourcePaths, expected);
}

TEST(SettingsPassTest, NoSaveLoadLeavesAnExistingFileUntouched) {
    TempDir dir;
    const std::string path = dir.writeFile("c.cfg", "[General]\r\nShowGridLines=1\r\n");
    Session run({"/NoSaveLoad"});
    run.pass(0, path);
    // Under /NoSaveLoad the load ignores the file's ShowGridLines=1, and the later save leaves its
    // bytes as they were.
    EXPECT_EQ(run.options.showGridLines, 0);
    run.options.showGridLines = 0;
    run.pass(1, path);
    EXPECT_EQ(readFileBytes(path), "[General]\r\nShowGridLines=1\r\n");
}

TEST(SettingsPassTest, SaveWritesExactlyTheProgramsKeysInOrder) {
    TempDir dir;
    const std::string path =
        dir.writeFile("c.cfg", "[General]\r\nHandAdded=5\r\n[Other]\r\nx=1\r\n");
    Session run({});
    run.options.showGridLines = 1;
    run.options.selectProcessSort = 4098;
    RecordingWindow window;
    run.pass(1, path, &window);
    const std::string saved = readFileBytes(path);
    EXPECT_EQ(saved.find("HandAdded"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[Other]"), std::string::npos) << saved;
    const char* keys[] = {"ShowGridLines=1",
                          "SaveFilterIndex=0",
                          "ShowInfoTip=1",
                          "ShowHashesInUpperCase=0",
                          "AlwaysOnTop=0",
                          "MarkHashInClipboard=1",
                          "MarkIdenticals=1",
                          "SelectProcessSort=4098",
                          "LastProcess=",
                          "ExtractFileVersion=1",
                          "AddSubFolders=0",
                          "SelectFolderPath=",
                          "WinPos=2C 00 00 00 00 00 00 00 01 00 00 00",
                          "Columns=",
                          "Sort=0"};
    // Each key is searched from where the previous one was found, so a key out of order fails the
    // search. The hand-added key and the [Other] section must already be gone.
    size_t at = 0;
    for (const char* key : keys) {
        const size_t found = saved.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in\n" << saved;
        at = found;
    }
    // The rectangle RecordingWindow reports must be saved within WinPos.
    EXPECT_NE(saved.find("0A 00 00 00 14 00 00 00 9A 01 00 00 40 01 00 00"), std::string::npos)
        << saved;
}

TEST(SettingsPassTest, LoadRestoresOptionsPlacementAndLayout) {
    // Columns: 4 bytes a column (width, position), here MD5 hidden and the
    // name and MD5 columns swapped.
    std::string columns;
    // Each column takes four bytes: width low, width high, position, then 0. Column 0 gets width
    // 90 at position 1 ("5A 00 01 00"), column 1 gets width 0 at position 0, and each other column
    // gets width 90 + c at position c.
    for (int c = 0; c < 12; ++c) {
        const int width = c == 1 ? 0 : 90 + c;
        const int position = c == 0 ? 1 : c == 1 ? 0 : c;
        char pair[16];
        std::snprintf(pair, sizeof pair, "%s%02X %02X %02X 00", c == 0 ? "" : " ", width & 0xFF,
                      width >> 8, position);
        columns += pair;
    }
    TempDir dir;
    const std::string path = dir.writeFile(
        "c.cfg",
        "[General]\r\nShowHashesInUpperCase=1\r\n"
        "WinPos=2C 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 00 00 0A 00 00 00 14 00 00 00 9A 01 00 00 40 01 00 00\r\n"
        "Columns=" +
            columns + "\r\nSort=4103\r\n");
    Session run({});
    RecordingWindow window;
    run.pass(0, path, &window);
    // ShowInfoTip is absent from the file, so its default of 1 stays.
    EXPECT_EQ(run.options.showHashesInUpperCase, 1);
    EXPECT_EQ(run.options.showInfoTip, 1);
    // The loaded placement reaches the window exactly once and is also kept in run.placement.
    ASSERT_EQ(window.applied.size(), 1u);
    EXPECT_EQ(window.applied[0].right, 410);
    EXPECT_EQ(run.placement.bottom, 320);
    EXPECT_EQ(run.fileList.layout.entries[1].width, 0);
    EXPECT_EQ(run.fileList.layout.entries[0].position, 1);
    // The stored Sort=4103 is 0x1007.
    EXPECT_EQ(run.fileList.sortSetting, 0x1007);
    run.fileList.rebuildVisibleColumns();
    // The hidden column 1 is dropped, leaving 11 of 12, so column 2 follows column 0.
    ASSERT_EQ(run.fileList.visibleCount, 11);
    EXPECT_EQ(run.fileList.visibleColumns[0], 0);
    EXPECT_EQ(run.fileList.visibleColumns[1], 2);
}

TEST(SettingsPassTest, WithoutAFileTheDefaultsAndLayoutStay) {
    TempDir dir;
    Session run({});
    RecordingWindow window;
    run.pass(0, dir.path("none.cfg"), &window);
    EXPECT_EQ(run.options.markIdenticals, 1);
    // With no file, showCommand stays 0, the state the WindowPositionTest cases reject.
    EXPECT_EQ(run.placement.showCommand, 0);
    // A fresh layout: every column shown, in id order.
    EXPECT_EQ(run.fileList.layout.entries[1].width, 100);
    EXPECT_EQ(run.fileList.layout.entries[11].position, 11);
    EXPECT_EQ(run.fileList.sortSetting, 0);
}

TEST(WindowPositionTest, OnlyAPlausibleRectangleIsApplied) {
    struct Case {
        int32_t showCommand, left, top, right, bottom;
        bool usable;
    };
    // On this screen the cases pin these limits: 21 wide passes and 20 fails, top -10 passes and
    // -11 fails, left 1259 passes and 1270 fails, and showCommand 0 fails.
    const Case cases[] = {
        {1, 100, 100, 740, 580, true},
        {3, 0, 0, 1280, 1024, true},
        {1, 100, 100, 110, 110, false},    // 10 x 10
        {1, 100, 100, 121, 200, true},     // 21 wide
        {1, 100, 100, 120, 200, false},    // 20 wide
        {1, 1270, 100, 1600, 400, false},  // left edge beyond the screen
        {1, 1259, 100, 1600, 400, true},
        {1, -500, 100, 5, 400, false},   // right edge at 5
        {1, 100, -11, 500, 400, false},  // top above -10
        {1, 100, -10, 500, 400, true},
        {1, 100, 1004, 500, 1400, false},  // top beyond the screen
        {0, 100, 100, 740, 580, false},    // never placed
    };
    for (const Case& test : cases) {
        WindowPlacement placement;
        placement.showCommand = test.showCommand;
        placement.left = test.left;
        placement.top = test.top;
        placement.right = test.right;
        placement.bottom = test.bottom;
        EXPECT_EQ(isUsableWindowPosition(placement, 1280, 1024), test.usable)
            << test.left << "," << test.top << "," << test.right << "," << test.bottom;
    }
}

}  // namespace
