// The program's dialog templates as the system builds them: the font, the
// hidden row templates of the properties dialog, the resizable frames, and a
// layout in which no two visible controls overlap or leave the dialog.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lang/language_file_writer.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/temp_dir.h"

namespace {

// Handles no message, so each dialog shows only what its template and the system give it.
INT_PTR CALLBACK handleNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

struct ProgramDialogsTest : ::testing::Test {
    static void SetUpTestSuite() {
        // Registers the common control classes once for the suite, before any template using them
        // is created.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
    }
};

// The dialog's own controls, not the windows inside them (a list view's
// header).
std::vector<HWND> children(HWND dialog) {
    // GW_CHILD then GW_HWNDNEXT visits only direct children, never windows nested inside a
    // control.
    std::vector<HWND> found;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        found.push_back(child);
    }
    return found;
}

RECT clientRectOf(HWND control, HWND dialog) {
    RECT rect;
    GetWindowRect(control, &rect);
    // Maps from screen to the dialog's client coordinates, treating the RECT as two POINTs.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(ProgramDialogsTest, TemplatesBuildAsLaidOut) {
    const struct {
        int id;
        size_t controlCount;
        bool resizable;
        std::vector<int> hiddenIds;
    } dialogs[] = {
        {IDD_PROPERTIES, 3, false, {IDC_PROPERTIES_LABEL, IDC_PROPERTIES_VALUE}},
        {IDD_CRASH, 6, false, {}},
        {IDD_ABOUT, 6, false, {}},
        {IDD_PROCESS_PICKER, 3, true, {}},
        {IDD_FOLDER, 5, true, {}},
        {IDD_COLUMN_SETTINGS, 12, false, {}},
    };
    HDC screen = GetDC(nullptr);
    // A 9-point height in pixels at screen DPI, negative so it means character height; at 96 DPI
    // MulDiv(9, 96, 72) = 12, giving -12.
    const int fontHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    for (const auto& test : dialogs) {
        SCOPED_TRACE(test.id);
        // Created from the test executable's own resources with a procedure that does nothing.
        HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(test.id),
                                         nullptr, handleNothing, 0);
        ASSERT_NE(dialog, nullptr);
        // The templates are not created visible.
        EXPECT_FALSE(IsWindowVisible(dialog));
        const LONG style = GetWindowLongA(dialog, GWL_STYLE);
        // A dialog must have a sizing frame exactly when the table marks it resizable.
        EXPECT_EQ((style & WS_THICKFRAME) != 0, test.resizable);

        LOGFONTA font = {};
        // The face name is compared in the ANSI code page, as the A function returns it.
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        EXPECT_EQ(std::string(font.lfFaceName), ansiFromUtf8("新細明體"));
        EXPECT_EQ(font.lfHeight, fontHeight);

        const std::vector<HWND> controls = children(dialog);
        // Counts direct children only, as children() walks them.
        EXPECT_EQ(controls.size(), test.controlCount);
        RECT client;
        GetClientRect(dialog, &client);
        std::vector<RECT> shown;
        for (HWND control : controls) {
            const int id = GetDlgCtrlID(control);
            const bool hidden =
                std::find(test.hiddenIds.begin(), test.hiddenIds.end(), id) != test.hiddenIds.end();
            // Visibility must match the list both ways: listed controls hidden, all others
            // visible.
            EXPECT_EQ((GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) == 0, hidden) << id;
            if (hidden) {
                continue;
            }
            const RECT rect = clientRectOf(control, dialog);
            // Edges may touch the client rectangle but not cross it.
            EXPECT_TRUE(rect.left >= client.left && rect.top >= client.top &&
                        rect.right <= client.right && rect.bottom <= client.bottom)
                << "control " << id << " leaves the dialog";
            for (const RECT& other : shown) {
                RECT overlap;
                // IntersectRect reports nothing for rectangles that only share an edge, so
                // adjacent controls pass.
                EXPECT_FALSE(IntersectRect(&overlap, &rect, &other))
                    << "control " << id << " overlaps another";
            }
            shown.push_back(rect);
        }
        DestroyWindow(dialog);
    }
}

// The About dialog shows icon 101 and turns the cursor into a hand over its
// links.
TEST_F(ProgramDialogsTest, AboutDialogFindsItsIconAndHandCursor) {
    HMODULE module = GetModuleHandleA(nullptr);
    EXPECT_NE(LoadIconA(module, MAKEINTRESOURCEA(IDI_APP)), nullptr);
    HCURSOR hand = LoadCursorA(module, MAKEINTRESOURCEA(IDCUR_HAND));
    ASSERT_NE(hand, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    // A false fIcon means the resource loaded as a cursor; its hotspot must be at (12, 0).
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 0u);
    // GetIconInfo hands back bitmaps the caller must delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

BOOL CALLBACK countWindow(HWND, LPARAM context) {
    // Counts every window it is handed and returns TRUE so enumeration continues.
    ++*reinterpret_cast<int*>(context);
    return TRUE;
}

// Counts this thread's top-level windows; the test compares the count before and after writing.
int threadWindowCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// The writer creates every dialog but the crash dialog, never shows one and
// leaves none behind.
TEST_F(ProgramDialogsTest, WriterLeavesNoWindowBehind) {
    TempDir dir;
    const std::string path = dir.path("windows_lng.ini");
    const int before = threadWindowCount();
    ASSERT_TRUE(saveLanguageFile(path.c_str()));
    EXPECT_EQ(threadWindowCount(), before);
    char caption[64] = "";
    // Section dialog_107 must have no key 1, so the empty default comes back.
    GetPrivateProfileStringA("dialog_107", "1", "", caption, sizeof caption, path.c_str());
    EXPECT_STREQ(caption, "");
    GetPrivateProfileStringA("dialog_1096", "1", "", caption, sizeof caption, path.c_str());
    // Section dialog_1096 key 1 must hold the built-in caption, compared in the ANSI code page.
    EXPECT_EQ(std::string(caption), ansiFromUtf8("確定"));
}

}  // namespace
