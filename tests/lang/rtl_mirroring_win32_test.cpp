/*
 * Tests mirrorForRtl, which reads the rtl value in a language file's [general] section and mirrors
 * a dialog for right-to-left text. The fixture builds a dialog from a DialogTemplate with two
 * controls and a window nested in the first, and puts them at exact pixel positions. It saves the
 * client origin on screen before anything changes, and reads placements back against it. The flags
 * choose whether children get the right-to-left layout and whether their positions are mirrored;
 * only rtl=1 turns anything on.
 */
#include "lang/rtl_mirroring_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_template_win32.h"
#include "lang/language_file.h"
#include "support/temp_dir.h"

namespace {

bool hasLayoutRtl(HWND window) {
    // Reads bit 0x400000 of the extended style, the bit these tests check for right-to-left
    // layout.
    return (GetWindowLongA(window, GWL_EXSTYLE) & 0x400000) != 0;
}

// A window's place in screen pixels, from the dialog's client origin as it
// was before anything was mirrored.
struct Placement {
    // Left and top are relative to the saved origin; width is the window rectangle's width in
    // pixels.
    int left;
    int top;
    int width;
};

// A dialog with two controls and a window nested inside the first, placed at
// exact pixel positions.
struct RtlMirroringTest : ::testing::Test {
    TempDir dir;
    LanguageFile file;
    HWND dialog = nullptr;
    HWND first = nullptr;
    HWND second = nullptr;
    HWND nested = nullptr;
    RECT client = {};
    // Screen position of the client origin, taken in SetUp before mirroring, so later placements
    // share one frame.
    POINT origin = {};

    void SetUp() override {
        DialogTemplate dialogTemplate("rtl", 200, 100);
        dialogTemplate.addControl(10, 0x82, SS_LEFT, 0, 0, 10, 10, "first");
        dialogTemplate.addControl(11, 0x80, BS_PUSHBUTTON, 0, 0, 10, 10, "second");
        dialog = dialogTemplate.create();
        ASSERT_NE(dialog, nullptr);
        first = GetDlgItem(dialog, 10);
        second = GetDlgItem(dialog, 11);
        // In dialog client pixels: first at (10, 5), 40 by 20; second at (100, 30), 30 by 10.
        SetWindowPos(first, nullptr, 10, 5, 40, 20, SWP_NOZORDER);
        SetWindowPos(second, nullptr, 100, 30, 30, 10, SWP_NOZORDER);
        // A child of first, at (2, 3) inside it, 5 by 4 pixels, with id 12.
        nested = CreateWindowExA(0, "STATIC", "n", WS_CHILD | WS_VISIBLE, 2, 3, 5, 4, first,
                                 reinterpret_cast<HMENU>(12), GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nested, nullptr);
        GetClientRect(dialog, &client);
        ClientToScreen(dialog, &origin);
    }
    // Checks for null because the flags test calls TearDown itself and the framework calls it
    // again.
    void TearDown() override {
        if (dialog != nullptr) {
            DestroyWindow(dialog);
            dialog = nullptr;
        }
    }
    // Rewrites the same file each time with the given rtl value and reloads it.
    void useRtl(const char* value) {
        ASSERT_TRUE(file.load(
            dir.writeFile("r_lng.ini", std::string("[general]\r\nrtl=") + value + "\r\n").c_str()));
    }
    Placement placementOf(HWND child) const {
        RECT bounds;
        GetWindowRect(child, &bounds);
        return {bounds.left - origin.x, bounds.top - origin.y, bounds.right - bounds.left};
    }
};

// Positions are compared on screen, from where the dialog's client area
// started before it was mirrored: its own coordinates run from the right
// afterwards.
TEST_F(RtlMirroringTest, ChildPositionsAreMirroredInsideTheirParent) {
    useRtl("1");
    const int width = client.right - client.left;
    // Above 140 so every mirrored left edge stays positive: second ends at 100 + 30 = 130.
    ASSERT_GT(width, 140);
    mirrorForRtl(file, dialog, MIRROR_CHILD_POSITIONS);

    // Mirroring puts the left edge at width minus the old right edge: first 10 + 40 gives width -
    // 50, second 100 + 30 gives width - 130. nested ends at 2 + 5 = 7 inside first's 40 pixels, so
    // it starts 33 into first.
    const struct {
        HWND window;
        Placement placement;
    } expected[] = {
        {first, {width - 50, 5, 40}},
        {second, {width - 130, 30, 30}},
        // Mirrored inside `first`, whose client area is 40 pixels wide.
        {nested, {width - 50 + 40 - 7, 5 + 3, 5}},
    };
    for (const auto& test : expected) {
        SCOPED_TRACE(GetDlgCtrlID(test.window));
        const Placement placement = placementOf(test.window);
        EXPECT_EQ(placement.left, test.placement.left);
        EXPECT_EQ(placement.top, test.placement.top);
        EXPECT_EQ(placement.width, test.placement.width);
    }
    // With positions mirrored but no layout flag, only the dialog gets the right-to-left layout.
    EXPECT_TRUE(hasLayoutRtl(dialog));
    EXPECT_FALSE(hasLayoutRtl(first));
    EXPECT_FALSE(hasLayoutRtl(nested));
}

TEST_F(RtlMirroringTest, FlagsChooseWhichPassesRun) {
    const struct {
        const char* rtl;
        int flags;
        bool windowRtl;
        bool childrenRtl;
        bool moved;
    } cases[] = {
        {"1", MIRROR_CHILD_LAYOUT, true, true, false},
        {"1", MIRROR_CHILD_LAYOUT | MIRROR_CHILD_POSITIONS, true, true, true},
        // The main window: only the window itself is mirrored.
        {"1", 0, true, false, false},
        // Anything but 1 leaves right-to-left off.
        {"2", MIRROR_CHILD_LAYOUT | MIRROR_CHILD_POSITIONS, false, false, false},
        {"0", MIRROR_CHILD_LAYOUT | MIRROR_CHILD_POSITIONS, false, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string("rtl=") + test.rtl + " flags=" + std::to_string(test.flags));
        // Rebuilds the fixture so every case starts from an unmirrored dialog and a freshly loaded
        // file.
        TearDown();
        SetUp();
        useRtl(test.rtl);
        const Placement before = placementOf(second);
        mirrorForRtl(file, dialog, test.flags);
        EXPECT_EQ(hasLayoutRtl(dialog), test.windowRtl);
        EXPECT_EQ(hasLayoutRtl(first), test.childrenRtl);
        EXPECT_EQ(hasLayoutRtl(second), test.childrenRtl);
        EXPECT_EQ(hasLayoutRtl(nested), test.childrenRtl);
        const Placement after = placementOf(second);
        // second moves only when positions are mirrored, and its top never changes.
        EXPECT_EQ(after.left != before.left, test.moved);
        EXPECT_EQ(after.top, before.top);
    }
}

TEST_F(RtlMirroringTest, WithoutALanguageFileNothingChanges) {
    // The file was never loaded, so nothing may change: first keeps left 10.
    mirrorForRtl(file, dialog, MIRROR_CHILD_LAYOUT | MIRROR_CHILD_POSITIONS);
    EXPECT_FALSE(hasLayoutRtl(dialog));
    EXPECT_FALSE(hasLayoutRtl(first));
    EXPECT_EQ(placementOf(first).left, 10);
}

TEST_F(RtlMirroringTest, RunsLanguageFileDecides) {
    // The overload without a file reads the process-wide languageFile().
    ASSERT_TRUE(languageFile().load(dir.writeFile("g_lng.ini", "[general]\r\nrtl=1\r\n").c_str()));
    mirrorForRtl(dialog, MIRROR_CHILD_LAYOUT);
    // Cleared before the checks so later tests find no active language file; the dialog keeps its
    // mirrored style.
    languageFile().clear();
    EXPECT_TRUE(hasLayoutRtl(dialog));
    EXPECT_TRUE(hasLayoutRtl(second));
}

}  // namespace
