/*
 * Checks two things about ShellIconCache. First, extensionKey takes a lowercased key from the part
 * of a path after its last backslash, slash or colon. Second, indexOf asks the shell callback once
 * per distinct key and serves later paths with that key from its cache. The fake shell records
 * each path it receives, so the recorded list shows which lookups actually reached it.
 */
#include "os/win32/shell_icon_cache_win32.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/ansi_from_utf8.h"

namespace {

TEST(ShellIconCacheTest, ExtensionKeys) {
    // "許" is B3 5C in the ANSI code page: its second byte is a backslash.
    const std::string dbcs = ansiFromUtf8("許");
    // The double-byte cases below only test a trailing backslash byte if the ANSI code page
    // produces these bytes, so the test stops here otherwise.
    ASSERT_EQ(dbcs, "\xB3\x5C");
    const struct {
        std::string path;
        std::string key;
    } cases[] = {
        {"C:\\tools\\run.exe", ".exe"},
        {"D:\\other\\RUN.EXE", ".exe"},
        {"C:\\a\\archive.tar.GZ", ".gz"},
        {"C:\\dir.exe\\plain", ""},
        {"C:/dir.exe/plain", ""},
        {"C:.exe:stream", ""},
        {"relative.Txt", ".txt"},
        {"C:\\a\\.hidden", ".hidden"},
        {"C:\\a\\ends.", "."},
        {"", ""},
        {"C:\\x\\name." + dbcs, "." + dbcs},
        {"C:\\" + dbcs + ".exe", ".exe"},
        {"C:\\dir.exe\\" + dbcs + "plain", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellIconCache::extensionKey(c.path.c_str()), c.key) << c.path;
    }
}

// fakeShell has no state of its own, so its record of requests lives at namespace scope and the
// test clears it first.
std::vector<std::string> asked;

// A shell with a different icon for each name's true extension.
int fakeShell(const char* path) {
    asked.push_back(path);
    static const std::map<std::string, int> icons = {{".exe", 3}, {".txt", 7}, {"", 1}};
    const auto found = icons.find(ShellIconCache::extensionKey(path));
    // Any key missing from the map, such as ".zip", gets 9.
    return found != icons.end() ? found->second : 9;
}

TEST(ShellIconCacheTest, AsksTheShellOncePerExtension) {
    asked.clear();
    ShellIconCache cache(fakeShell);
    const struct {
        const char* path;
        int index;
    } cases[] = {
        {"C:\\tools\\run.exe", 3}, {"C:\\dir.exe\\plain", 1}, {"D:\\RUN.EXE", 3},
        {"C:\\a\\note.txt", 7},    {"C:\\b\\other", 1},       {"C:\\a\\x.zip", 9},
        {"C:\\a\\note.TXT", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cache.indexOf(c.path), c.index) << c.path;
    }
    // There are seven lookups but only four calls. "D:\\RUN.EXE" reuses ".exe", "C:\\b\\other"
    // reuses the empty key, and "note.TXT" reuses ".txt". The path passed to the shell is the
    // first one seen for each key.
    EXPECT_EQ(asked, (std::vector<std::string>{"C:\\tools\\run.exe", "C:\\dir.exe\\plain",
                                               "C:\\a\\note.txt", "C:\\a\\x.zip"}));
}

}  // namespace
