/*
 * Checks on Windows how the helpers' handles share a file with other openers. While createForWrite
 * holds a file, others can open it for reading but not for writing, and a second createForWrite
 * also fails. A file held by openForRead stays open to writers.
 */
#include "os/file_helpers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "support/temp_dir.h"

namespace {

// Opens an existing file with the given access and share mode, so a test can probe what the
// helper's handle allows.
HANDLE openWith(const std::string& path, DWORD access, DWORD share) {
    return CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(FileHelpersWin32Test, AFileBeingWrittenCanBeReadButNotWritten) {
    TempDir dir;
    const std::string path = dir.writeFile("report.txt", "");
    const FileHandle file = createForWrite(path.c_str());
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    HANDLE reader = openWith(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
    // This opener shares everything itself, so the ERROR_SHARING_VIOLATION refusal can only come
    // from the share mode of the helper's handle.
    EXPECT_EQ(openWith(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(createForWrite(path.c_str()), INVALID_FILE_HANDLE);
    closeFile(file);
}

TEST(FileHelpersWin32Test, AFileOpenForReadingStaysOpenToWriters) {
    TempDir dir;
    const std::string path = dir.writeFile("log.txt", "x");
    const FileHandle file = openForRead(path.c_str());
    ASSERT_NE(file, INVALID_FILE_HANDLE);
    HANDLE writer = openWith(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
    closeFile(file);
}

}  // namespace
