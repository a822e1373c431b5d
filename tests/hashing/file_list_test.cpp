#include "hashing/file_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hashing/status_line.h"
#include "lang/string_cache.h"
#include "os/clipboard_text.h"
#include "os/folder_search.h"
#include "resource_ids.h"
#include "settings/app_options.h"
#include "support/temp_dir.h"

namespace {

class FakeClipboard : public ClipboardTextSource {
public:
    bool readText(char* out, size_t capacity) override {
        std::snprintf(out, capacity, "%s", text.c_str());
        return !text.empty();
    }
    std::string text;
};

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

class FileListTest : public ::testing::Test {
protected:
    FileListTest() : list(options, platformCryptoService(), clipboard), status(list) {
        list.init(nullptr);
        list.statusLine = &status;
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
    FileList list;
    RecordingStatus status;
};

TEST_F(FileListTest, VersionsComeFromExecutablesOnlyAndOnlyWhenAskedFor) {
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

TEST_F(FileListTest, FolderAddedTwiceListsEachFileOnce) {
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

TEST_F(FileListTest, PatternAndMissingSources) {
    dir.writeFile("keep.txt", "k");
    dir.writeFile("skip.log", "s");
    options.sourcePaths = {dir.path("*.txt"), dir.path("missing.bin"), dir.path("nothing*")};
    list.reload();
    EXPECT_EQ(livePaths(), std::vector<std::string>{dir.path("keep.txt")});
}

TEST_F(FileListTest, VanishedFolderDropsItsFilesButAVanishedFileKeepsItsRecord) {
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

TEST_F(FileListTest, IncrementalRunsKeepDigestsAndAFullReloadRenewsThem) {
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

TEST_F(FileListTest, DroppingTheRecordsKeepsTheColumnLayout) {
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

TEST_F(FileListTest, RemovedSlotsAreRefilledAndStillMarked) {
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

TEST_F(FileListTest, IdenticalFilesGetGroupsInListOrder) {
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

TEST_F(FileListTest, ClipboardMarksFollowTheOption) {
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
    clipboard.text.clear();
    list.markClipboardHash();
    EXPECT_EQ(live(path)->clipMatch, 1);
}

TEST_F(FileListTest, ShowsEachFileAndThePercentageEveryHundredBlocks) {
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
// the first folder stays, the second keeps the files met before the Stop,
// the third meets at most its first entry, and new files are not added.
TEST_F(FileListTest, StopEndsEveryWalkAfterItsFirstEntry) {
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

    std::set<std::string> met;
    for (const std::string& text : status.shown) {
        for (const std::string& path : before) {
            if (text.find(path) != std::string::npos) {
                met.insert(path);
            }
        }
    }
    for (const std::string& path : in(first, {"1a", "1b"})) {
        EXPECT_NE(live(path), nullptr) << path;
    }
    std::vector<std::string> expected = in(first, {"1a", "1b"});
    for (const std::string& path : before) {
        if (path.rfind(first, 0) != 0 && met.count(path) == 1) {
            expected.push_back(path);
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(livePaths(), expected);
    // At most two entries of "second" and one of "third" were met.
    EXPECT_LE(expected.size(), 2u + 2u + 1u);
    EXPECT_EQ(live(second + sep() + "2new"), nullptr);
    EXPECT_EQ(live(third + sep() + "3new"), nullptr);
}

TEST_F(FileListTest, StopInAFullReloadKeepsTheFilesHashedBefore) {
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(dir.writeFile("f" + std::to_string(i), std::to_string(i)));
    }
    options.sourcePaths = paths;
    status.stopAt = paths[2];
    list.reload();
    EXPECT_EQ(livePaths(), (std::vector<std::string>{paths[0], paths[1]}));
}

TEST_F(FileListTest, SubFoldersAreAddedDepthFirstOnce) {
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

}  // namespace
