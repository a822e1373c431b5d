/*
 * Checks LayoutHelper through a resizable folder dialog. onInitDialog records where each control
 * stands, WM_SIZE moves the named controls in one deferred batch, WM_PAINT draws the size grip and
 * WM_GETMINMAXINFO sets the smallest size the user can drag to. The tests measure control
 * rectangles in dialog coordinates before and after a resize and compare each change with the
 * control's factors.
 */
#include "app/layout_helper_win32.h"

#include <gtest/gtest.h>

#include "app/standard_dialog_win32.h"
#include "resource_ids.h"
#include "support/scripted_dialog_win32.h"

namespace {

// The folder dialog's layout: the path box stretches, the browse button keeps
// to the right edge, OK and Cancel to the bottom-right corner, the check box
// stays.
class ResizableDialog : public StandardDialog {
public:
    ResizableDialog() : StandardDialog(IDD_FOLDER) {}

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_SIZE: {
                HDWP batch = BeginDeferWindowPos(5);
                // The factors are horizontal move, vertical move, width growth and height growth,
                // each multiplied by the change in size. With the dialog 100 wider and 50 taller,
                // OK's 1,1,0,0 shifts it 100 right and 50 down, and the path box's 0,0,1,0 widens
                // it by 100.
                batch = layout.moveControl(batch, IDC_FOLDER_PATH, 0, 0, 1, 0);
                batch = layout.moveControl(batch, IDC_FOLDER_BROWSE, 1, 0, 0, 0);
                batch = layout.moveControl(batch, IDOK, 1, 1, 0, 0);
                batch = layout.moveControl(batch, IDCANCEL, 1, 1, 0, 0);
                batch = layout.moveControl(batch, 4242, 1, 1, 1, 1);  // no such control
                // The batch threaded through every call must still apply after the call for a
                // missing id, since the other four moves are checked.
                EndDeferWindowPos(batch);
                layout.invalidateSizeGrip();
                return 0;
            }
            case WM_PAINT:
                layout.paintSizeGrip();
                return 1;
            case WM_GETMINMAXINFO:
                LayoutHelper::setMinimumTrackingSize(lParam, 400, 150);
                return 0;
        }
        return StandardDialog::dialogProc(message, wParam, lParam);
    }
    // Places are captured when the dialog opens, so every later move starts from where the
    // template put the controls.
    INT_PTR onInitDialog() override {
        layout.captureControls(window);
        return StandardDialog::onInitDialog();
    }

    LayoutHelper layout;
};

using ScriptedResizable = Scripted<ResizableDialog>;

RECT placeOf(HWND dialog, int id) {
    RECT bounds;
    GetWindowRect(GetDlgItem(dialog, id), &bounds);
    // Both corners go from screen to dialog client coordinates, so the dialog's own position drops
    // out of the differences.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void expectMoved(const RECT& before, const RECT& after, int dLeft, int dTop, int dRight,
                 int dBottom) {
    EXPECT_EQ(after.left - before.left, dLeft);
    EXPECT_EQ(after.top - before.top, dTop);
    EXPECT_EQ(after.right - before.right, dRight);
    EXPECT_EQ(after.bottom - before.bottom, dBottom);
}

TEST(LayoutHelperTest, ControlsFollowTheSizeByTheirFactors) {
    ScriptedResizable dialog;
    RECT before[4];
    RECT after[4];
    const int ids[4] = {IDC_FOLDER_PATH, IDC_FOLDER_BROWSE, IDC_FOLDER_SUBFOLDERS, IDOK};
    int captured = 0;
    dialog.script = [&](ScriptedResizable& d) {
        captured = d.layout.controlCount();
        for (int i = 0; i < 4; ++i) {
            before[i] = placeOf(d.window, ids[i]);
        }
        RECT outer;
        GetWindowRect(d.window, &outer);
        // SWP_NOMOVE changes only the size, which sends the WM_SIZE that moves the controls.
        SetWindowPos(d.window, nullptr, 0, 0, outer.right - outer.left + 100,
                     outer.bottom - outer.top + 50, SWP_NOMOVE | SWP_NOZORDER);
        for (int i = 0; i < 4; ++i) {
            after[i] = placeOf(d.window, ids[i]);
        }
        EndDialog(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    // Five: the template's path box, browse button, check box, OK and Cancel.
    EXPECT_EQ(captured, 5);
    expectMoved(before[0], after[0], 0, 0, 100, 0);
    expectMoved(before[1], after[1], 100, 0, 100, 0);
    expectMoved(before[2], after[2], 0, 0, 0, 0);
    expectMoved(before[3], after[3], 100, 50, 100, 50);
}

TEST(LayoutHelperTest, SizeGripAndMinimumTrackingSize) {
    ScriptedResizable dialog;
    RECT grip = {};
    RECT client = {};
    MINMAXINFO limits = {};
    dialog.script = [&](ScriptedResizable& d) {
        // A paint is forced first, so the grip has been drawn before its rectangle is read.
        InvalidateRect(d.window, nullptr, TRUE);
        UpdateWindow(d.window);
        grip = d.layout.gripRectangle();
        GetClientRect(d.window, &client);
        SendMessageA(d.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EndDialog(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    EXPECT_EQ(grip.right, client.right);
    EXPECT_EQ(grip.bottom, client.bottom);
    EXPECT_EQ(grip.right - grip.left, GetSystemMetrics(SM_CXHSCROLL));
    EXPECT_EQ(grip.bottom - grip.top, GetSystemMetrics(SM_CYVSCROLL));
    EXPECT_EQ(limits.ptMinTrackSize.x, 400);
    EXPECT_EQ(limits.ptMinTrackSize.y, 150);
}

TEST(LayoutHelperTest, RecordsAtMost128ControlsAndMovesOnlyThose) {
    ScriptedResizable dialog;
    int captured = 0;
    RECT lastBefore = {};
    RECT lastAfter = {};
    dialog.script = [&](ScriptedResizable& d) {
        HWND last = nullptr;
        for (int i = 0; i < 130; ++i) {
            last = d.createControl(0, "STATIC", WS_CHILD, 0, 0, 5, 5);
            // Ids 5000 to 5129 are set afterwards, as createControl leaves them at 0.
            SetWindowLongA(last, GWL_ID, 5000 + i);
        }
        d.layout.captureControls(d.window);
        // The five template controls and 130 new ones make 135, so the record stops at
        // kMaxControls. The last new one, 5129, is among those left out, and moveControl leaves it
        // where it was even with factors 1,1.
        captured = d.layout.controlCount();
        lastBefore = placeOf(d.window, 5129);
        RECT outer;
        GetWindowRect(d.window, &outer);
        HDWP batch = BeginDeferWindowPos(1);
        SetWindowPos(d.window, nullptr, 0, 0, outer.right - outer.left + 40,
                     outer.bottom - outer.top + 40, SWP_NOMOVE | SWP_NOZORDER);
        batch = d.layout.moveControl(batch, 5129, 1, 1, 0, 0);
        EndDeferWindowPos(batch);
        lastAfter = placeOf(d.window, 5129);
        EndDialog(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    EXPECT_EQ(captured, LayoutHelper::kMaxControls);
    expectMoved(lastBefore, lastAfter, 0, 0, 0, 0);
}

}  // namespace
