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

    const struct {
        std::string path;
        std::string expected;
    } cases[] = {
        {"C:\\My Files\\a b.txt", "C:\\My Files\\a b.txt"},
        {std::string(300, 'p'), std::string(259, 'p')},
    };
    for (const auto& test : cases) {
        received = Received();
        EXPECT_TRUE(handOffToRunningInstance(test.path.c_str()));
        EXPECT_EQ(received.count, 1);
        EXPECT_EQ(received.processId, GetCurrentProcessId());
        EXPECT_EQ(received.path, test.expected);
        EXPECT_TRUE(received.tailZero);
    }
    DestroyWindow(window);
    UnregisterClassA("Crumblewick", windowClass.hInstance);
}

}  // namespace
