#include "hashing/file_list.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

    TempDir dir;
    AppOptions options;
    FileList list;
};

// A link back up the tree would make the subfolder walk endless: it is
// listed as a folder but never entered.
TEST_F(FileListPosixTest, SubFolderWalkDoesNotFollowLinksThatLoop) {
    const std::string top = dir.makeDir("top");
    const std::string inner = dir.makeDir("top/inner");
    ASSERT_EQ(symlink(top.c_str(), (inner + "/loop").c_str()), 0);
    dir.track("top/inner/loop");
    list.addFolder(top.c_str(), true);
    EXPECT_EQ(options.sourcePaths, (std::vector<std::string>{top, inner, inner + "/loop"}));
}

// Special files in a folder would block a read or never end; the walk passes
// them by, and a regular file beside them is still listed.
TEST_F(FileListPosixTest, FifosAndSocketsAreSkippedWithoutBlocking) {
    const std::string folder = dir.makeDir("special");
    ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
    dir.track("special/pipe");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "/sock";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    dir.track("special/sock");
    dir.writeFile("special/plain.txt", "plain");

    // Named directly as sources too: the open refuses them.
    options.sourcePaths = {folder, folder + "/pipe", folder + "/*"};
    list.reload();
    close(sock);
    ASSERT_EQ(list.itemCount(), 1);
    EXPECT_EQ(std::string(list.fileAt(0)->path), folder + "/plain.txt");
}

}  // namespace
