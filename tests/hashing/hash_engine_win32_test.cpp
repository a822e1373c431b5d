// What only the Windows build meets: sharing modes, the message pump inside
// the read loop, and paths in the ANSI code page.
#include "hashing/hash_engine.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// Sentinel put in crc32 before the refused pass; finding it unchanged shows no checksum was
// written for a file that could not be opened.
const uint32_t kUntouched = 0x5A5A5A5Au;
// WM_APP + 1 lies in the range Windows leaves to applications, so no system message is taken for
// Stop.
const UINT kStopMessage = WM_APP + 1;

TEST(HashEngineWin32Test, FileHeldWithoutSharingIsRefused) {
    TempDir dir;
    const std::string path = dir.writeFile("locked", "abc");
    // Share mode 0 denies every other open while holder lives, so the engine's own open must fail.
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    HashEngine engine;
    FileItem item{};
    item.crc32 = kUntouched;
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    // Closed only after hashFile returns, so the exclusive hold covers the whole pass.
    CloseHandle(holder);

    EXPECT_EQ(item.md5Ok, 0);
    EXPECT_EQ(item.sha1Ok, 0);
    EXPECT_EQ(item.crc32, kUntouched);
}

TEST(HashEngineWin32Test, FileOpenForWritingElsewhereIsStillRead) {
    TempDir dir;
    const std::string path = dir.writeFile("shared", "abc");
    // A later open succeeds beside this write handle only if it allows writers too, so a correct
    // digest shows the engine's open shares writing.
    HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    HashEngine engine;
    FileItem item{};
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    CloseHandle(writer);
    EXPECT_EQ(hexOf(item.md5, 16), "900150983cd24fb0d6963f7d28e17f72");
}

// A window procedure gets no user context, so the test points this at its local flag before
// posting.
int32_t* windowStopFlag = nullptr;

LRESULT CALLBACK stopWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kStopMessage) {
        *windowStopFlag = 1;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(HashEngineWin32Test, MessagesPostedToWindowsAreDispatchedBetweenBlocks) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = stopWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CrumblewickPumpTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // A message-only window is never shown; messages posted to it queue on this thread until
    // something dispatches them.
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    TempDir dir;
    const std::string path = dir.writeFile("three-blocks", pseudoRandomBytes(3 * 4096));
    int32_t stop = 0;
    windowStopFlag = &stop;
    // The Stop command arrives as a window message while the first block is in hand.
    PostMessageA(window, kStopMessage, 0, 0);

    HashEngine engine;
    FileItem item{};
    // Nothing else pumps messages here, so stop becoming 1 shows hashFile dispatched the queued
    // message inside its read loop.
    engine.hashFile(path.c_str(), stop, item);
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);

    EXPECT_EQ(stop, 1);
    EXPECT_NE(item.md5Ok, 0);
    EXPECT_EQ(hexOf(item.md5, 16), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(item.crc32, 0u);
}

// The tests run with the Traditional Chinese ANSI code page; a name in it
// must reach the file system intact.
TEST(HashEngineWin32Test, PathInAnsiCodePage950) {
    // The expected bytes below hold only under code page 950, so another code page fails here, not
    // later.
    ASSERT_EQ(GetACP(), 950u);
    const char utf8Name[] = "\xE9\x9B\x9C\xE6\xB9\x8A\xE6\xB8\xAC\xE8\xA9\xA6.txt";  // 雜湊測試.txt
    wchar_t wide[64];
    ASSERT_GT(MultiByteToWideChar(CP_UTF8, 0, utf8Name, -1, wide, 64), 0);
    char ansiName[64];
    // UTF-8 goes through UTF-16 to the ANSI code page, giving the narrow name the engine must
    // carry intact.
    ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, wide, -1, ansiName, 64, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(ansiName), "\xC2\xF8\xB4\xEA\xB4\xFA\xB8\xD5.txt");

    TempDir dir;
    const std::string path = dir.writeFile(ansiName, "abc");
    HashEngine engine;
    FileItem item{};
    const int32_t stop = 0;
    engine.hashFile(path.c_str(), stop, item);
    EXPECT_EQ(hexOf(item.sha1, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The name on disk is the intended one, read back in UTF-16.
    WIN32_FIND_DATAW found;
    // Turning the ANSI path back into UTF-16 lets FindFirstFileW report the stored name for
    // comparison with the original.
    const std::wstring widePath = [&] {
        wchar_t buffer[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, buffer, MAX_PATH);
        return std::wstring(buffer);
    }();
    HANDLE search = FindFirstFileW(widePath.c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_EQ(std::wstring(found.cFileName), std::wstring(wide));
}

}  // namespace
