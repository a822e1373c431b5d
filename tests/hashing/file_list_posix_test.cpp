#include "hashing/file_list.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/clipboard_text.h"
#include "settings/app_options.h"
#include "support/temp_dir.h"

namespace {

class FileListPosixTest : public ::testing::Test {
protected:
    FileListPosixTest() : list(options, platformCryptoService(), systemClipboardText()) {
        list.init(nullptr);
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

    std::string cell(int index, int column) {
        char buffer[kMinCellBuffer];
        return list.fileAt(index)->getColumnText(column, buffer);
    }

    TempDir dir;
    AppOptions options;
    FileList list;
};

// Paths beyond Windows' 260 characters are ordinary here: three files in a
// folder with a 255-character name are three records with their whole paths.
TEST_F(FileListPosixTest, PathsLongerThanTheWindowsLimitAreKeptWhole) {
    const std::string name(255, 'd');
    const std::string folder = dir.makeDir(name);
    ASSERT_GE(folder.size() + 2, 260u);
    const std::vector<std::string> files = {dir.writeFile(name + "/a", "1"),
                                            dir.writeFile(name + "/b", "22"),
                                            dir.writeFile(name + "/c", "333")};
    options.sourcePaths = {folder};
    list.reload();
    EXPECT_EQ(livePaths(), files);
    for (int i = 0; i < list.itemCount(); ++i) {
        const std::string leaf = cell(i, kColumnFileName);
        ASSERT_EQ(leaf.size(), 1u);
        EXPECT_EQ(list.fileAt(i)->size, static_cast<uint64_t>(leaf[0] - 'a' + 1));
    }
}

// File names here tell letter case apart: README and readme are two files,
// two records; a second load finds each again rather than merging them.
TEST_F(FileListPosixTest, NamesThatDifferInCaseAreTwoRecords) {
    const std::string upper = dir.writeFile("README", "upper");
    const std::string lower = dir.writeFile("readme", "lower");
    options.sourcePaths = {upper, lower};
    list.reload();
    EXPECT_EQ(livePaths(), (std::vector<std::string>{upper, lower}));
    list.reload();
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(livePaths(), (std::vector<std::string>{upper, lower}));
}

// '\' is a name character here: a file named back\slash shows its whole
// name, and its folder is the one it is in.
TEST_F(FileListPosixTest, BackslashIsPartOfTheName) {
    const std::string path = dir.writeFile("back\\slash", "b");
    options.sourcePaths = {dir.path("back*")};
    list.reload();
    ASSERT_EQ(list.itemCount(), 1);
    EXPECT_EQ(std::string(list.fileAt(0)->path), path);
    EXPECT_EQ(cell(0, kColumnFileName), "back\\slash");
}

// A link back up the tree would make the subfolder walk endless: it is
// listed as a folder but never entered.
TEST_F(FileListPosixTest, SubFolderWalkDoesNotFollowLinksThatLoop) {
    const std::string top = dir.makeDir("top");
    const std::string inner = dir.makeDir("top/inner");
    ASSERT_EQ(symlink(top.c_str(), (inner + "/loop").c_str()), 0);
    list.addFolder(top.c_str(), true);
    EXPECT_EQ(options.sourcePaths, (std::vector<std::string>{top, inner, inner + "/loop"}));
}

// Special files in a folder would block a read or never end; the walk passes
// them by, and a regular file beside them is still listed.
TEST_F(FileListPosixTest, FifosAndSocketsAreSkippedWithoutBlocking) {
    const std::string folder = dir.makeDir("special");
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "/sock";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    dir.writeFile("special/plain.txt", "plain");

    // Named directly as sources too: the open refuses them.
    options.sourcePaths = {folder, folder + "/pipe", folder + "/*"};
    list.reload();
    close(sock);
    ASSERT_EQ(list.itemCount(), 1);
    EXPECT_EQ(std::string(list.fileAt(0)->path), folder + "/plain.txt");
}

}  // namespace
