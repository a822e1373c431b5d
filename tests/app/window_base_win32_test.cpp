/*
 * Checks how WindowBase ties a C++ object to its window. create attaches the object in windowMap
 * at WM_CREATE, windowProc then receives the messages, and the entry is gone once the window is
 * destroyed or the object ends. RecordingWindow logs each message it gets and answers kPing with
 * 42. A reply of 42 therefore shows the object handled the message, and a reply of 0 shows default
 * processing.
 */
#include "app/window_base_win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kPing = WM_APP + 1;

class RecordingWindow : public WindowBase {
public:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        if (message == kPing) {
            return 42;
        }
        return WindowBase::windowProc(message, wParam, lParam);
    }
    std::vector<UINT> seen;
};

bool saw(const RecordingWindow& window, UINT message) {
    for (UINT m : window.seen) {
        if (m == message) {
            return true;
        }
    }
    return false;
}

HWND createRecording(RecordingWindow& object) {
    object.initialise(nullptr);
    // COLOR_WINDOW + 1 is the Win32 way to pass a system colour as a class brush. If registration
    // fails there is no class to create the window from.
    if (!object.registerWindowClass(reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1))) {
        return nullptr;
    }
    return object.create(0, "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
}

TEST(WindowBaseTest, AttachedAtCreateDetachedAfterDestroy) {
    RecordingWindow object;
    HWND window = createRecording(object);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(object.className, "Crumblewick");
    EXPECT_EQ(object.window, window);
    EXPECT_EQ(windowMap.lookup(window), &object);
    ASSERT_FALSE(object.seen.empty());
    // Messages before WM_CREATE get the default processing, not the object.
    EXPECT_EQ(object.seen.front(), static_cast<UINT>(WM_CREATE));
    EXPECT_FALSE(saw(object, WM_NCCREATE));
    EXPECT_EQ(SendMessageA(window, kPing, 0, 0), 42);
    DestroyWindow(window);
    EXPECT_TRUE(saw(object, WM_DESTROY));
    EXPECT_EQ(windowMap.lookup(window), nullptr);
    EXPECT_EQ(windowMap.indexOf(&object), -1);
}

TEST(WindowBaseTest, PostToSelfArrivesWithZeroParameters) {
    RecordingWindow object;
    HWND window = createRecording(object);
    ASSERT_NE(window, nullptr);
    object.postToSelf(kPing);
    MSG message;
    bool arrived = false;
    // PM_REMOVE drains the queue, and DispatchMessageA hands each message to the window procedure,
    // so kPing reaches windowProc as well as being seen here.
    while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
        if (message.message == kPing && message.wParam == 0 && message.lParam == 0) {
            arrived = true;
        }
        DispatchMessageA(&message);
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(saw(object, kPing));
    DestroyWindow(window);
}

TEST(WindowBaseTest, AForeignCreateMessageChangesNothing) {
    RecordingWindow object;
    HWND window = createRecording(object);
    ASSERT_NE(window, nullptr);
    RecordingWindow other;
    CREATESTRUCTA creation = {};
    creation.lpCreateParams = &other;
    // A WM_CREATE naming another object leaves the existing attachment alone.
    SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation));
    EXPECT_EQ(windowMap.lookup(window), &object);
    EXPECT_EQ(other.window, nullptr);
    EXPECT_EQ(windowMap.indexOf(&other), -1);
    // Straight to the procedure for a window of another class: default
    // processing, nothing attached.
    HWND plain = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(
        WindowBase::staticWindowProc(plain, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)), 0);
    EXPECT_EQ(windowMap.lookup(plain), nullptr);
    DestroyWindow(plain);
    DestroyWindow(window);
}

TEST(WindowBaseTest, AnObjectThatEndsFirstLeavesNoEntry) {
    HWND window = nullptr;
    {
        RecordingWindow object;
        window = createRecording(object);
        ASSERT_NE(window, nullptr);
    }
    // Once the object's scope has ended the window lives on with no entry, and kPing gets 0 from
    // default processing instead of 42.
    EXPECT_EQ(windowMap.lookup(window), nullptr);
    EXPECT_EQ(SendMessageA(window, kPing, 0, 0), 0);
    DestroyWindow(window);
}

}  // namespace
