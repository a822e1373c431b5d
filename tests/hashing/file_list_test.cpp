#include "hashing/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hashing/file_columns.h"
#include "hashing/identical_marks.h"
#include "hashing/status_line.h"
#include "lang/string_cache.h"
#include "os/clipboard_text.h"
#include "os/folder_search.h"
#include "os/path_length.h"
#include "os/system_error.h"
#include "resource_ids.h"
#include "settings/app_options.h"
#include "support/failing_input_files.h"
#include "support/temp_dir.h"
#include "support/fake_clipboard.h"
#include "support/recording_problems.h"

namespace {

// Records what the list shows and can confirm Stop when a given path is
// shown, as the user does from inside the message pump.
class RecordingStatus : public StatusLine {
public:
    explicit RecordingStatus(FileList& list) : list(list) {}
    void show(const char* text) override {
        shown.push_back(text);
        // Only the "loading" texts, one per file taken up, are counted.
        if (!stopAt.empty() && std::strstr(text, stopAt.c_str()) != nullptr &&
            std::strstr(text, "%") == nullptr && text != lastCounted) {
            lastCounted = text;
            if (++matches >= stopAfter) {
                list.stopRequested = 1;
            }
        }
    }
    void finish() override { ++finished; }

    FileList& list;
    std::vector<std::string> shown;
    std::string stopAt;  // Stop once this text was in stopAfter files' texts
    int stopAfter = 1;
    int finished = 0;

private:
    std::string lastCounted;
    int matches = 0;
};

// Every case runs twice: hashed on the calling thread alone, and with the
// worker reading ahead; what the list records and shows must not differ.
class FileListTest : public ::testing::TestWithParam<bool> {
protected:
    FileListTest() : list(options, platformCryptoService(), clipboard, files), status(list) {
        list.readAheadEnabled = GetParam();
        list.init(nullptr);
        list.statusLine = &status;
        list.loadProblems = &problems;
    }

    std::string sep() const { return std::string(1, folderSeparator()); }

    // Writes files into a new folder of the temporary one; returns its path.
    std::string folderWith(const std::string& name, const std::vector<std::string>& files) {
        const std::string folder = dir.makeDir(name);
        for (const std::string& file : files) {
            dir.writeFile(name + sep() + file, name + "/" + file);
        }
        return folder;
    }

    std::vector<std::string> livePaths() {
        std::vector<std::string> paths;
        for (int i = 0; i < list.itemCount(); ++i) {
            if (!list.itemAt(i)->isRemoved()) {
                paths.push_back(list.fileAt(i)->path);
            }
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    FileItem* live(const std::string& path) {
        for (int i = 0; i < list.itemCount(); ++i) {
            FileItem* item = list.fileAt(i);
            if (!item->isRemoved() && path == item->path) {
                return item;
            }
        }
        return nullptr;
    }

    std::vector<std::string> in(const std::string& folder, std::vector<std::string> names) {
        for (std::string& name : names) {
            name = folder + sep() + name;
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    AppOptions options;
    FakeClipboard clipboard;
    FailingInputFiles files;
    FileList list;
    RecordingStatus status;
    RecordingProblems problems;
};

TEST_P(FileListTest, VersionsComeFromExecutablesOnlyAndOnlyWhenAskedFor) {
    // The fixture is a small library with FileVersion 2.0.0.0 and
    // ProductVersion 2.0; a text file of the same size has none.
    const std::string library = "version_fallback.dll";
    const std::string text = dir.writeFile("notes.txt", std::string(3000, 'x'));
    for (const int32_t extract : {1, 0}) {
        SCOPED_TRACE(extract);
        options.extractFileVersion = extract;
        options.sourcePaths = {library, text};
        list.clearItems();
        list.reload();
        ASSERT_NE(live(library), nullptr);
        EXPECT_STREQ(live(library)->fileVersion, extract ? "2.0.0.0" : "");
        EXPECT_STREQ(live(library)->productVersion, extract ? "2.0" : "");
        EXPECT_STREQ(live(text)->fileVersion, "");
    }
}

TEST_P(FileListTest, FolderAddedTwiceListsEachFileOnce) {
    const std::string folder = folderWith("f", {"a.txt", "b.txt"});
    list.addFolder(folder.c_str(), false);
    list.addFolder(folder.c_str(), false);
    list.reload();
    EXPECT_EQ(options.sourcePaths.size(), 2u);
    EXPECT_EQ(livePaths(), in(folder, {"a.txt", "b.txt"}));
    EXPECT_EQ(status.finished, 1);
    // Each file hashed once, with its size and times filled in.
    FileItem* a = live(folder + sep() + "a.txt");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->size, std::string("f/a.txt").size());
    EXPECT_NE(a->modified, 0u);
    EXPECT_NE(a->md5Ok, 0);
}

TEST_P(FileListTest, PatternAndMissingSources) {
    dir.writeFile("keep.txt", "k");
    dir.writeFile("skip.log", "s");
    options.sourcePaths = {dir.path("*.txt"), dir.path("missing.bin"), dir.path("nothing*")};
    list.reload();
    EXPECT_EQ(livePaths(), std::vector<std::string>{dir.path("keep.txt")});
}

// Each source, folder or file a load leaves out is told once, with the
// platform's reason; a pattern that matches nothing leaves nothing out.
TEST_P(FileListTest, WhatALoadLeavesOutIsToldOnceEach) {
    const std::string good = dir.writeFile("good.txt", "g");
    const std::string missingFile = dir.path("missing.bin");
    const std::string missingFolder = dir.path("gone");
    const std::string patternInMissingFolder = dir.path("gone") + sep() + "*.txt";
    const std::string tooLong = dir.path(std::string(maxPathLength(), 'n'));
    options.sourcePaths = {missingFile,   good,   dir.path("nothing*"), patternInMissingFolder,
                           missingFolder, tooLong};
    list.reload();
    EXPECT_EQ(livePaths(), std::vector<std::string>{good});
    EXPECT_EQ(problems.paths, (std::vector<std::string>{missingFile, patternInMissingFolder,
                                                        missingFolder, tooLong}));
    for (uint32_t code : problems.codes) {
        EXPECT_NE(code, 0u);
    }

    // The subfolder walk tells about a folder it cannot list.
    problems.paths.clear();
    list.addFolder(missingFolder.c_str(), true);
    EXPECT_EQ(problems.paths, std::vector<std::string>{missingFolder});
    EXPECT_EQ(options.sourcePaths.back(), missingFolder);
}

// A file whose read fails before its end has no digest: it is left out like
// a file that cannot be opened, never listed with digests of its first part.
TEST_P(FileListTest, FileWhoseReadFailsPartWayIsLeftOutAndTold) {
    const std::string folder = folderWith("disk", {"good.bin"});
    const std::string bad = dir.writeFile("disk" + sep() + "bad.bin", std::string(3 * 4096, 'b'));
    files.path = bad;
    files.failAtRead = 2;
    files.errorCode = 23;
    options.sourcePaths = {folder};
    list.reload();
    EXPECT_EQ(livePaths(), in(folder, {"good.bin"}));
    EXPECT_EQ(problems.paths, std::vector<std::string>{bad});
    EXPECT_EQ(problems.codes, std::vector<uint32_t>{23});

    // Read whole the next time, it is listed.
    files.path.clear();
    problems.paths.clear();
    list.reload();
    EXPECT_EQ(livePaths(), in(folder, {"bad.bin", "good.bin"}));
    EXPECT_TRUE(problems.paths.empty());
}

// A path the record cannot hold whole is left out, never cut to another
// file's name.
TEST_P(FileListTest, PathBeyondThePlatformLimitIsLeftOutNotCut) {
    const std::string tooLong(maxPathLength(), 'p');
    list.addFile(tooLong.c_str());
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(problems.paths, std::vector<std::string>{tooLong});
    EXPECT_EQ(problems.codes, std::vector<uint32_t>{pathTooLongError()});
}

TEST_P(FileListTest, StopIsNotAProblem) {
    const std::string big = dir.writeFile("big.bin", std::string(200 * 4096, 'b'));
    status.stopAt = big;
    options.sourcePaths = {big};
    list.reload();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_TRUE(problems.paths.empty());
}

TEST_P(FileListTest, RowColoursFollowBothOptionsAndTheGroupWins) {
    struct Case {
        const char* name;
        int32_t markIdenticals;
        int32_t markClipboard;
        int32_t group;
        int32_t clipMatch;
        uint32_t text;
        uint32_t background;
    };
    const uint32_t plainText = 0x123456;
    const uint32_t plainBack = 0xABCDEF;
    const Case cases[] = {
        {"no marks", 1, 1, 0, 0, plainText, plainBack},
        {"clipboard match", 1, 1, 0, 2, kMarkedTextColour, kClipboardMatchColour},
        {"clipboard option off", 1, 0, 0, 1, plainText, plainBack},
        {"group", 1, 1, 3, 0, kMarkedTextColour, groupColour(3)},
        {"group option off", 0, 1, 3, 0, plainText, plainBack},
        {"group wins over clipboard", 1, 1, 2, 1, kMarkedTextColour, groupColour(2)},
        {"clipboard when groups are off", 0, 1, 2, 1, kMarkedTextColour, kClipboardMatchColour},
        {"both options off", 0, 0, 2, 1, plainText, plainBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.markIdenticals = c.markIdenticals;
        options.markHashInClipboard = c.markClipboard;
        FileItem item;
        item.identicalGroup = c.group;
        item.clipMatch = c.clipMatch;
        CustomDrawInfo draw = {kDrawSubItemPrePaint, 0, 1, 0, plainText, plainBack};
        list.customDrawSubItem(item, draw);
        EXPECT_EQ(draw.textColour, c.text);
        EXPECT_EQ(draw.backgroundColour, c.background);
    }
}

TEST_P(FileListTest, VanishedFolderDropsItsFilesButAVanishedFileKeepsItsRecord) {
    const std::string folder = folderWith("gone", {"x.bin"});
    const std::string single = dir.writeFile("single.bin", "single");
    options.sourcePaths = {folder, single};
    list.reload();
    ASSERT_EQ(livePaths().size(), 2u);

    std::remove((folder + sep() + "x.bin").c_str());
    std::remove(single.c_str());
    list.reload();
    // The plain file source is found among the records before anything is
    // opened; the folder yields nothing any more.
    EXPECT_EQ(livePaths(), std::vector<std::string>{single});
}

TEST_P(FileListTest, IncrementalRunsKeepDigestsAndAFullReloadRenewsThem) {
    const std::string path = dir.writeFile("changing.txt", "old contents");
    options.sourcePaths = {path};
    list.reload();
    const uint32_t oldCrc = live(path)->crc32;

    dir.writeFile("changing.txt", "new contents");
    list.reload();
    EXPECT_EQ(live(path)->crc32, oldCrc);

    list.clearItems();
    list.reload();
    ASSERT_NE(live(path), nullptr);
    EXPECT_NE(live(path)->crc32, oldCrc);
    EXPECT_EQ(list.itemCount(), 1);
}

TEST_P(FileListTest, DroppingTheRecordsKeepsTheColumnLayout) {
    // A full reload drops the records only: the loaded layout must survive,
    // or a report after it would show every column again.
    options.sourcePaths = {dir.writeFile("kept.txt", "x")};
    list.reload();
    list.layout.entries[1].width = 0;
    list.layout.entries[0].position = 3;
    list.sortSetting = 0x1002;
    list.clearItems();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(list.layout.entries[1].width, 0);
    EXPECT_EQ(list.layout.entries[0].position, 3);
    EXPECT_EQ(list.sortSetting, 0x1002);
    list.reload();
    EXPECT_EQ(list.itemCount(), 1);
}

TEST_P(FileListTest, RemovedSlotsAreRefilledAndStillMarked) {
    const std::string a = dir.writeFile("a.txt", "same");
    const std::string b = dir.writeFile("b.txt", "same");
    const std::string c = dir.writeFile("c.txt", "other");
    options.sourcePaths = {a, b};
    list.reload();
    EXPECT_EQ(live(a)->identicalGroup, 1);
    EXPECT_EQ(live(b)->identicalGroup, 1);

    // b's record is removed but keeps its slot, and still pairs with a.
    options.sourcePaths = {a};
    list.clearItems();
    options.sourcePaths = {a, b};
    list.reload();
    options.sourcePaths = {a};
    list.reload();
    EXPECT_EQ(live(b), nullptr);
    EXPECT_EQ(live(a)->identicalGroup, 1);

    // A new file takes the free slot.
    options.sourcePaths = {a, c};
    list.reload();
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(live(c)->identicalGroup, 0);
    EXPECT_EQ(live(a)->identicalGroup, 0);
}

TEST_P(FileListTest, IdenticalFilesGetGroupsInListOrder) {
    std::vector<std::string> paths;
    const char* contents[] = {"x", "y", "x", "z", "y", "x"};
    for (int i = 0; i < 6; ++i) {
        paths.push_back(dir.writeFile("file" + std::to_string(i), contents[i]));
    }
    options.sourcePaths = paths;
    list.reload();
    const int32_t expected[] = {1, 2, 1, 0, 2, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(live(paths[static_cast<size_t>(i)])->identicalGroup, expected[i]) << i;
    }
}

// The list's own options decide the letter case of its digests, in cells and
// in sorting alike; the program-wide options do not.
TEST_P(FileListTest, DigestsFollowTheListsOwnUpperCaseOption) {
    const std::string path = dir.writeFile("abc.txt", "abc");
    options.sourcePaths = {path};
    list.reload();
    const int32_t global = appOptions().showHashesInUpperCase;
    char buffer[kMinCellBuffer];
    for (const int32_t upper : {0, 1}) {
        SCOPED_TRACE(upper);
        options.showHashesInUpperCase = upper;
        appOptions().showHashesInUpperCase = 1 - upper;
        EXPECT_STREQ(
            list.cellText(*live(path), kColumnMd5, buffer),
            upper != 0 ? "900150983CD24FB0D6963F7D28E17F72" : "900150983cd24fb0d6963f7d28e17f72");
        EXPECT_STREQ(list.cellText(*live(path), kColumnCrc32, buffer),
                     upper != 0 ? "352441C2" : "352441c2");
    }
    appOptions().showHashesInUpperCase = global;
}

TEST_P(FileListTest, ClipboardMarksFollowTheOption) {
    const std::string path = dir.writeFile("abc.txt", "abc");
    clipboard.text = "MD5 900150983CD24FB0D6963F7D28E17F72";
    options.markHashInClipboard = 0;
    options.sourcePaths = {path};
    list.reload();
    EXPECT_EQ(live(path)->clipMatch, 0);
    options.markHashInClipboard = 1;
    list.markClipboardHash();
    EXPECT_EQ(live(path)->clipMatch, 1);
    // An image on the clipboard (no text) leaves the mark.
    clipboard.hasText = false;
    list.markClipboardHash();
    EXPECT_EQ(live(path)->clipMatch, 1);
}

TEST_P(FileListTest, ShowsEachFileAndThePercentageEveryHundredBlocks) {
    const std::string big = dir.writeFile("big.bin", std::string(100 * 4096, 'b'));
    const std::string small = dir.writeFile("small.bin", "s");
    options.sourcePaths = {big, small};
    list.reload();

    char loadingBig[1024];
    char percent[1024];
    char loadingSmall[1024];
    std::snprintf(loadingBig, sizeof loadingBig, getString(IDS_LOADING), big.c_str());
    std::snprintf(percent, sizeof percent, getString(IDS_LOADING_PERCENT), 99, big.c_str());
    std::snprintf(loadingSmall, sizeof loadingSmall, getString(IDS_LOADING), small.c_str());
    // Each file is shown when it is taken up and again when its record is
    // appended; the big one's 101 blocks give one percentage.
    EXPECT_EQ(status.shown, (std::vector<std::string>{loadingBig, percent, loadingBig, loadingSmall,
                                                      loadingSmall}));
}

// Stop while the second of three folders is walked, in an incremental run:
// the walks end early, so the run learns nothing about the files it did not
// meet again. Every file listed before stays listed (a stopped walk is no
// sign that a file is gone), new files are not added, and a run that then
// completes still removes a file that really is gone.
TEST_P(FileListTest, StoppedIncrementalRunKeepsEveryFileListedBefore) {
    const std::string first = folderWith("first", {"1a", "1b"});
    const std::string second = folderWith("second", {"2a", "2b", "2c", "2d"});
    const std::string third = folderWith("third", {"3a", "3b", "3c"});
    options.sourcePaths = {first, second, third};
    list.reload();
    const std::vector<std::string> before = livePaths();
    ASSERT_EQ(before.size(), 9u);
    dir.writeFile("second" + sep() + "2new", "new");
    dir.writeFile("third" + sep() + "3new", "new");

    // Stop when the walk of "second" shows its second file, whatever the
    // order the folder gives.
    status.stopAt = second + sep();
    status.stopAfter = 2;
    status.shown.clear();
    list.reload();
    ASSERT_EQ(list.stopRequested, 1);
    // The walk of "third" met at most its first entry.
    int thirdShown = 0;
    for (const std::string& text : status.shown) {
        thirdShown += text.find(third + sep()) != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(thirdShown, 1);
    EXPECT_EQ(livePaths(), before);
    EXPECT_EQ(live(second + sep() + "2new"), nullptr);
    EXPECT_EQ(live(third + sep() + "3new"), nullptr);

    ASSERT_EQ(std::remove((third + sep() + "3a").c_str()), 0);
    status.stopAt.clear();
    list.reload();
    EXPECT_EQ(live(third + sep() + "3a"), nullptr);
    EXPECT_NE(live(third + sep() + "3b"), nullptr);
    EXPECT_NE(live(second + sep() + "2new"), nullptr);
    EXPECT_EQ(livePaths().size(), 10u);
}

TEST_P(FileListTest, StopInAFullReloadKeepsTheFilesHashedBefore) {
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(dir.writeFile("f" + std::to_string(i), std::to_string(i)));
    }
    options.sourcePaths = paths;
    status.stopAt = paths[2];
    list.reload();
    EXPECT_EQ(livePaths(), (std::vector<std::string>{paths[0], paths[1]}));
}

TEST_P(FileListTest, SubFoldersAreAddedDepthFirstOnce) {
    const std::string top = dir.makeDir("top");
    dir.makeDir("top" + sep() + "a");
    dir.makeDir("top" + sep() + "a" + sep() + "deep");
    dir.writeFile("top" + sep() + "a" + sep() + "deep" + sep() + "file", "d");
    list.addFolder(top.c_str(), true);
    const std::string a = top + sep() + "a";
    EXPECT_EQ(options.sourcePaths, (std::vector<std::string>{top, a, a + sep() + "deep"}));

    // Later folders are not picked up: the list was fixed when added.
    dir.makeDir("top" + sep() + "later");
    dir.writeFile("top" + sep() + "later" + sep() + "new", "n");
    list.reload();
    EXPECT_EQ(livePaths(), std::vector<std::string>{a + sep() + "deep" + sep() + "file"});
}

// Pre-order: every folder comes before the folders below it, and those come
// right after it, before its next sibling.
TEST_P(FileListTest, SubFoldersComeEachBeforeItsOwnSubtree) {
    const std::string top = dir.makeDir("tree");
    for (const char* name : {"a", "a/x", "a/x/deep", "a/y", "b", "b/z", "c"}) {
        std::string native = std::string("tree/") + name;
        std::replace(native.begin(), native.end(), '/', folderSeparator());
        dir.makeDir(native);
    }
    list.addFolder(top.c_str(), true);
    const std::vector<std::string>& added = options.sourcePaths;
    ASSERT_EQ(added.size(), 8u);
    EXPECT_EQ(added[0], top);
    for (size_t i = 0; i < added.size(); ++i) {
        const std::string below = added[i] + sep();
        size_t end = i + 1;
        while (end < added.size() && added[end].rfind(below, 0) == 0) {
            ++end;
        }
        for (size_t j = end; j < added.size(); ++j) {
            EXPECT_NE(added[j].rfind(below, 0), 0u) << added[j] << " is apart from " << added[i];
        }
    }
    EXPECT_EQ(std::set<std::string>(added.begin(), added.end()).size(), added.size());
}

// A chain of folders as deep as paths allow (2,000 natively) is walked
// without using stack or an open search per level.
TEST_P(FileListTest, DeepChainOfFoldersIsWalkedWhole) {
    const size_t room = maxPathLength() - dir.path("").size() - 8;
    const size_t depth = std::min<size_t>(2000, room / 2);
    std::vector<std::string> expected;
    std::string relative = "c";
    expected.push_back(dir.makeDir(relative));
    for (size_t i = 1; i < depth; ++i) {
        relative += sep() + "c";
        expected.push_back(dir.makeDir(relative));
    }
    const std::string deepest = dir.writeFile(relative + sep() + "f", "deep");
    list.addFolder(expected.front().c_str(), true);
    EXPECT_EQ(options.sourcePaths, expected);
    EXPECT_TRUE(problems.paths.empty());
    list.reload();
    EXPECT_EQ(livePaths(), std::vector<std::string>{deepest});
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Threads, FileListTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadAhead" : "OneThread";
                         });

namespace {

// One list loaded from the same sources either way, everything it records,
// shows and tells kept for comparison.
struct LoadTrace {
    std::vector<std::string> rows;  // every cell of every live row, in list order
    std::vector<std::string> shown;
    std::vector<std::string> leftOut;
    bool stopped;
};

class ReadAheadLoadTest : public ::testing::Test {
protected:
    ~ReadAheadLoadTest() override { ReadAhead::onHandOver = nullptr; }

    // Two loads, an incremental one after files changed, appeared and went.
    std::vector<LoadTrace> load(bool readAhead, const std::string& stopAt) {
        AppOptions options;
        FakeClipboard clipboard;
        FailingInputFiles files;
        files.path = failing;
        files.failAtRead = 3;
        files.errorCode = 1117;
        FileList list(options, platformCryptoService(), clipboard, files);
        list.readAheadEnabled = readAhead;
        list.init(nullptr);
        RecordingStatus status(list);
        RecordingProblems problems;
        list.statusLine = &status;
        list.loadProblems = &problems;
        options.sourcePaths = sources;

        std::vector<LoadTrace> traces;
        for (int run = 0; run < 2; ++run) {
            status.shown.clear();
            problems.paths.clear();
            status.stopAt = run == 1 ? stopAt : "";
            if (run == 1) {
                dir.writeFile("tree" + sep + "b" + sep + "changed", "changed now");
                dir.writeFile("tree" + sep + "b" + sep + "new", "new");
                std::remove((dir.path("tree") + sep + "a" + sep + "gone").c_str());
            }
            list.reload();
            LoadTrace trace{{}, status.shown, problems.paths, list.stopRequested != 0};
            char buffer[kMinCellBuffer];
            for (int i = 0; i < list.itemCount(); ++i) {
                if (list.itemAt(i)->isRemoved()) {
                    continue;
                }
                std::string row;
                for (int column = 0; column < kFileColumnCount; ++column) {
                    // The tree is rewritten between the loads compared, so
                    // only its times may differ.
                    if (column == kColumnModified || column == kColumnCreated) {
                        continue;
                    }
                    row += list.cellText(*list.itemAt(i), column, buffer);
                    row += '|';
                }
                trace.rows.push_back(row);
            }
            traces.push_back(trace);
        }
        // Restore the tree for the next load.
        dir.writeFile("tree" + sep + "b" + sep + "changed", "changed");
        std::remove((dir.path("tree") + sep + "b" + sep + "new").c_str());
        dir.writeFile("tree" + sep + "a" + sep + "gone", "gone");
        return traces;
    }

    void SetUp() override {
        const std::string a = dir.makeDir("tree") + sep + "a";
        dir.makeDir("tree" + sep + "a");
        dir.makeDir("tree" + sep + "b");
        for (int i = 0; i < 40; ++i) {
            dir.writeFile(
                "tree" + sep + "a" + sep + "s" + std::to_string(i),
                std::string(static_cast<size_t>(i * 997), static_cast<char>('a' + i % 3)));
        }
        dir.writeFile("tree" + sep + "a" + sep + "gone", "gone");
        dir.writeFile("tree" + sep + "b" + sep + "changed", "changed");
        dir.writeFile("tree" + sep + "b" + sep + "large", std::string(40 * 65536 + 5, 'L'));
        failing = dir.writeFile("tree" + sep + "b" + sep + "failing", std::string(5 * 4096, 'f'));
        const std::string b = dir.path("tree") + sep + "b";
        // The same folder twice, a file also inside a folder, a pattern and
        // a source that does not exist.
        sources = {a,
                   b,
                   b + sep + "large",
                   a,
                   dir.path("tree") + sep + "a" + sep + "s1*",
                   dir.path("missing")};
    }

    const std::string sep = std::string(1, folderSeparator());
    TempDir dir;
    std::string failing;
    std::vector<std::string> sources;
};

void expectSameTraces(const std::vector<LoadTrace>& alone, const std::vector<LoadTrace>& ahead) {
    ASSERT_EQ(alone.size(), ahead.size());
    for (size_t run = 0; run < alone.size(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EQ(ahead[run].rows, alone[run].rows);
        EXPECT_EQ(ahead[run].shown, alone[run].shown);
        EXPECT_EQ(ahead[run].leftOut, alone[run].leftOut);
        EXPECT_EQ(ahead[run].stopped, alone[run].stopped);
    }
}

TEST_F(ReadAheadLoadTest, RecordsShowsAndTellsWhatOneThreadDoes) {
    const std::vector<LoadTrace> alone = load(false, "");
    ASSERT_EQ(alone[0].rows.size(), 43u);
    ASSERT_EQ(alone[0].leftOut.size(), 2u);
    expectSameTraces(alone, load(true, ""));
}

// Stopped while the second folder is walked, and in the middle of the large
// file's blocks: the same files recorded, nothing more shown.
TEST_F(ReadAheadLoadTest, StopsWhereOneThreadStops) {
    const std::string b = dir.path("tree") + sep + "b" + sep;
    for (const std::string& stopAt : {b + "new", b + "large"}) {
        SCOPED_TRACE(stopAt);
        const std::vector<LoadTrace> alone = load(false, stopAt);
        ASSERT_TRUE(alone[1].stopped);
        expectSameTraces(alone, load(true, stopAt));
    }
}

TEST_F(ReadAheadLoadTest, RandomDelaysAtEachHandOverChangeNothing) {
    const std::vector<LoadTrace> alone = load(false, dir.path("tree") + sep + "b" + sep + "large");
    ReadAhead::onHandOver = [] {
        thread_local std::minstd_rand random(
            static_cast<unsigned>(std::hash<std::thread::id>()(std::this_thread::get_id())));
        const unsigned wait = random() % 6;
        if (wait < 2) {
            std::this_thread::sleep_for(std::chrono::microseconds(wait * 50));
        }
    };
    for (int round = 0; round < 3; ++round) {
        expectSameTraces(alone, load(true, dir.path("tree") + sep + "b" + sep + "large"));
    }
}

}  // namespace
