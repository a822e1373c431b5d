/*
 * Checks longModulePath, which writes a module path's long form into a 260-character buffer. Short
 * names are spelled out, and a path whose long form cannot be had is copied unchanged. An input
 * longer than the buffer is refused, leaving an empty output. DeepFolders builds a folder chain
 * whose long form is too long, using extended-length paths, and removes it afterwards.
 */
#include "process/long_module_path_win32.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

namespace {

std::string shortPathOf(const std::string& path) {
    char shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameA(path.c_str(), shortPath, MAX_PATH);
    // GetShortPathNameA returns 0 on failure and the needed size when the buffer is too small.
    // Both give an empty string, which the caller's assertion rejects.
    return length > 0 && length < MAX_PATH ? std::string(shortPath, length) : std::string();
}

TEST(LongModulePathTest, ShortNamesAreSpeltOut) {
    TempDir dir;
    dir.makeDir("a folder with a long name");
    const std::string file = dir.writeFile("a folder with a long name\\module library.dll", "MZ");
    const std::string shortPath = shortPathOf(file);
    ASSERT_FALSE(shortPath.empty());
    // If the volume makes no short names, the short path equals the long one and the test would
    // prove nothing.
    ASSERT_NE(shortPath, file);

    char out[260] = "garbage";
    EXPECT_TRUE(longModulePath(shortPath.c_str(), out));
    EXPECT_EQ(lstrcmpiA(out, file.c_str()), 0) << out;
}

std::wstring extendedPath(const std::string& path) {
    return L"\\\\?\\" + std::wstring(path.begin(), path.end());
}

// Nested folders whose long path needs more than 259 characters, made and
// removed through extended-length paths.
class DeepFolders {
public:
    explicit DeepFolders(const std::string& base) {
        std::string path = base;
        // Each level adds 62 or 63 characters: a backslash, sixty letters and the index. Creation
        // stops at the first failure, and deepest reports how far it got.
        while (path.size() < 300) {
            path += "\\" + std::string(60, 'f') + std::to_string(folders.size());
            if (!CreateDirectoryW(extendedPath(path).c_str(), nullptr)) {
                break;
            }
            folders.push_back(path);
        }
    }
    ~DeepFolders() {
        // Deepest first, because a folder must be empty before RemoveDirectoryW can remove it.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            RemoveDirectoryW(extendedPath(*it).c_str());
        }
    }
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;
    std::string deepest() const { return folders.empty() ? std::string() : folders.back(); }

private:
    std::vector<std::string> folders;
};

// When the long form cannot be had, the path stays as it was: a file that is
// gone, and a long form that needs more than 259 characters.
TEST(LongModulePathTest, WithoutAUsableLongFormThePathIsKept) {
    TempDir dir;
    const std::string gone = dir.path("removed\\module.dll");
    char out[260] = "garbage";
    EXPECT_TRUE(longModulePath(gone.c_str(), out));
    EXPECT_EQ(std::string(out), gone);

    std::string base = dir.path("");
    // dir.path("") ends with a separator, and dropping it keeps the first level from starting with
    // a doubled one.
    base.pop_back();
    DeepFolders deep(base);
    ASSERT_GT(deep.deepest().size(), 259u);
    wchar_t shortWide[1024];
    const DWORD length = GetShortPathNameW(extendedPath(deep.deepest()).c_str(), shortWide, 1024);
    ASSERT_GT(length, 4u);
    ASSERT_LT(length, 1024u);
    std::string shortPath;
    // Starting at 4 skips the "\\?\" prefix that the wide call echoed back.
    for (DWORD i = 4; i < length; ++i) {
        shortPath += static_cast<char>(shortWide[i]);
    }
    // The short form must fit the field while the long form does not, or the kept-path case is not
    // reached.
    ASSERT_LT(shortPath.size(), 260u) << shortPath;

    // Filling the buffer with 'x' makes sure a result that was never written cannot match.
    memset(out, 'x', sizeof out);
    out[sizeof out - 1] = '\0';
    EXPECT_TRUE(longModulePath(shortPath.c_str(), out));
    EXPECT_EQ(std::string(out), shortPath);
}

TEST(LongModulePathTest, APathLongerThanTheFieldIsRefused) {
    // "C:\\" plus 257 letters is 260 characters, one more than the field holds beside its
    // terminating zero.
    const std::string tooLong = "C:\\" + std::string(257, 'a');
    char out[260] = "garbage";
    EXPECT_FALSE(longModulePath(tooLong.c_str(), out));
    EXPECT_STREQ(out, "");
}

}  // namespace
