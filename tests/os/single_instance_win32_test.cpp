// The sending side of the hand-off: the running instance's window receives
// message 0x465 with our process id and the address of a zero-filled buffer.
#include "os/single_instance.h"

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

struct Received {
    int count = 0;
    WPARAM processId = 0;
    std::string path;
    bool tailZero = false;
};
Received received;

LRESULT CALLBACK receiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 0x65) {
        ++received.count;
        received.processId = wParam;
        // As the receiver does, read 260 bytes at the address in the sender.
        char buffer[522];
        SIZE_T got = 0;
        HANDLE sender = OpenProcess(PROCESS_VM_READ, FALSE, static_cast<DWORD>(wParam));
        ReadProcessMemory(sender, reinterpret_cast<const void*>(lParam), buffer, sizeof buffer,
                          &got);
        CloseHandle(sender);
        received.path.assign(buffer);
        received.tailZero = got == sizeof buffer;
        for (size_t i = received.path.size(); i < sizeof buffer; ++i) {
            received.tailZero = received.tailZero && buffer[i] == '\0';
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST(HandOffTest, WithoutARunningInstanceNothingIsSent) {
    EXPECT_FALSE(handOffToRunningInstance("C:\\x.txt"));
}

TEST(HandOffTest, SendsThePathToTheRunningWindow) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = receiverProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Crumblewick";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowExA(0, "Crumblewick", "Crumblewick", 0, 0, 0, 10, 10, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    char folder[MAX_PATH] = "";
    ASSERT_GT(GetCurrentDirectoryA(sizeof folder, folder), 0u);
    std::string here = folder;
    if (here.back() != '\\') {
        here += '\\';
    }
    // A relative path names a file of our folder, not of the receiver's; a
    // path that is not whole in 259 characters is not handed over at all
    // (this instance opens it), nor is an empty one.
    const std::string longest = "C:\\" + std::string(256, 'p');
    const struct {
        std::string path;
        bool handedOff;
        std::string expected;
    } cases[] = {
        {"C:\\My Files\\a b.txt", true, "C:\\My Files\\a b.txt"},
        {"notes.txt", true, here + "notes.txt"},
        {longest, true, longest},
        {longest + "q", false, ""},
        {"C:\\" + std::string(300, 'p'), false, ""},
        {"", false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.path.substr(0, 40));
        received = Received();
        EXPECT_EQ(handOffToRunningInstance(test.path.c_str()), test.handedOff);
        EXPECT_EQ(received.count, test.handedOff ? 1 : 0);
        if (test.handedOff) {
            EXPECT_EQ(received.processId, GetCurrentProcessId());
            EXPECT_EQ(received.path, test.expected);
            EXPECT_TRUE(received.tailZero);
        }
    }
    DestroyWindow(window);
    UnregisterClassA("Crumblewick", windowClass.hInstance);
}

}  // namespace
