/*
 * Tests the native profile writer on points the shared table does not cover. A write must leave
 * every byte outside the lines it changes as it was, including mixed line endings, comments,
 * blanks and a last line with no break. It must refuse names and values that would form lines of
 * their own. A failed write must leave the old file whole with no temporary behind. Writing
 * through a link must change the target and keep its mode, and a leading byte order mark must stay
 * outside the first section.
 */
#include "os/profile_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

// Our own implementation edits only the lines a write concerns and replaces
// the file whole, so it has guarantees of its own beyond the shared table.

namespace {

// Counts the folder's entries less the two for "." and "..". A folder that cannot be opened gives
// 0 - 2 = -2.
int entriesIn(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    while (dir != nullptr && readdir(dir) != nullptr) {
        ++count;
    }
    if (dir != nullptr) {
        closedir(dir);
    }
    return count - 2;
}

struct EditCase {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(ProfileFilePosixTest, EditsKeepEveryOtherByte) {
    // The start text mixes LF and CR LF endings, has blanks around "x = 1", a blank line before
    // [B], a leading comment and a last line ";tail" with no break.
    const char* before = "; made by hand\n[A]\n  x = 1 \n\n[B]\r\ny=2\r\n\r\n;tail";
    // "replace" rewrites only the matched line, dropping its indent and blanks. An append goes
    // after the section's last non-blank line and uses CR LF. When the file ends without a break,
    // a CR LF is added before the new line. Section names match without case, so "a" finds [A].
    // Removing B deletes everything from its header to the end, ";tail" included, and writing the
    // value already there changes nothing.
    const EditCase cases[] = {
        {"replace", "A", "X", "9", "; made by hand\n[A]\n  x=9\n\n[B]\r\ny=2\r\n\r\n;tail"},
        {"append before blank lines", "A", "z", "3",
         "; made by hand\n[A]\n  x = 1 \nz=3\r\n\n[B]\r\ny=2\r\n\r\n;tail"},
        {"append after a last line without break", "B", "z", "3",
         "; made by hand\n[A]\n  x = 1 \n\n[B]\r\ny=2\r\n\r\n;tail\r\nz=3\r\n"},
        {"new section after a last line without break", "C", "k", "v",
         "; made by hand\n[A]\n  x = 1 \n\n[B]\r\ny=2\r\n\r\n;tail\r\n[C]\r\nk=v\r\n"},
        {"remove key", "a", "x", nullptr, "; made by hand\n[A]\n\n[B]\r\ny=2\r\n\r\n;tail"},
        {"remove section", "B", nullptr, nullptr, "; made by hand\n[A]\n  x = 1 \n\n"},
        {"same value leaves the file alone", "A", "x", "1", before},
    };
    TempDir dir;
    for (const EditCase& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string path = dir.writeFile("edit.ini", before);
        ASSERT_TRUE(profileWriteString(test.section, test.key, test.value, path.c_str()));
        EXPECT_EQ(readFileBytes(path), test.after);
    }
}

TEST(ProfileFilePosixTest, RemovingASectionRemovesEveryCopy) {
    TempDir dir;
    // "[s]" matches "S" without case, so both copies go with their keys and [T] stays.
    const std::string path = dir.writeFile("dup.ini", "[S]\r\nA=1\r\n[T]\r\nB=2\r\n[s]\r\nC=3\r\n");
    ASSERT_TRUE(profileWriteString("S", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(readFileBytes(path), "[T]\r\nB=2\r\n");
}

TEST(ProfileFilePosixTest, RefusesTextThatWouldMakeLinesOfItsOwn) {
    TempDir dir;
    const std::string path = dir.writeFile("inject.ini", "[S]\r\nK=1\r\n");
    // CR or LF in the value, key or section, '=' in the key, and a null section must each fail and
    // leave the file unchanged.
    EXPECT_FALSE(profileWriteString("S", "K", "1\r\n[T]\r\nX=2", path.c_str()));
    EXPECT_FALSE(profileWriteString("S", "K\nX", "1", path.c_str()));
    EXPECT_FALSE(profileWriteString("S\r", "K", "1", path.c_str()));
    EXPECT_FALSE(profileWriteString("S", "K=X", "1", path.c_str()));
    EXPECT_FALSE(profileWriteString(nullptr, "K", "1", path.c_str()));
    EXPECT_EQ(readFileBytes(path), "[S]\r\nK=1\r\n");
}

TEST(ProfileFilePosixTest, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string original = "[S]\r\nK=1\r\n";
    const std::string path = dir.writeFile("full.ini", original);
    // A file size limit makes the write of the new content fail even for
    // root, as a full disk would.
    struct sigaction ignore = {};
    struct sigaction previousAction;
    ignore.sa_handler = SIG_IGN;
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring it
    // turns the oversized write into an error return instead. The signal action and the limit are
    // both restored right after the one call.
    sigaction(SIGXFSZ, &ignore, &previousAction);
    struct rlimit previousLimit;
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    struct rlimit small = previousLimit;
    // The 64-byte limit is below the new content, which carries a 200-byte value.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = profileWriteString("S", "K", std::string(200, 'v').c_str(), path.c_str());
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(readFileBytes(path), original);
    // Only the ini file may remain in the folder, so entriesIn must count exactly 1.
    EXPECT_EQ(entriesIn(dir.path("")), 1) << "the temporary file was left behind";
}

TEST(ProfileFilePosixTest, KeepsModeAndWritesThroughLinks) {
    TempDir dir;
    const std::string path = dir.writeFile("target.ini", "[S]\r\nK=1\r\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const std::string link = dir.path("link.ini");
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);

    // Writing through the link must change the target and keep the link a symbolic link rather
    // than replace it with a regular file. The target keeps its mode 0640.
    ASSERT_TRUE(profileWriteString("S", "K", "2", link.c_str()));
    struct stat status;
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(readFileBytes(path), "[S]\r\nK=2\r\n");
}

TEST(ProfileFilePosixTest, ByteOrderMarkIsNotPartOfTheFirstSection) {
    TempDir dir;
    const std::string path = dir.writeFile("bom.ini", "\xEF\xBB\xBF[S]\r\nK=1\r\n");
    // The three mark bytes must not become part of "[S]", or the section would not be found. After
    // a write they still lead the file.
    EXPECT_EQ(profileGetInt("S", "K", 0, path.c_str()), 1u);
    ASSERT_TRUE(profileWriteString("S", "L", "2", path.c_str()));
    EXPECT_EQ(readFileBytes(path), "\xEF\xBB\xBF[S]\r\nK=1\r\nL=2\r\n");
}

}  // namespace
