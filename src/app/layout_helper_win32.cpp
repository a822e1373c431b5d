/*
 * Records a dialog's controls once, then on each resize places them from those recorded rectangles
 * rather than from where they stand now, so repeated resizes do not add up. captureControls must
 * come first, because moveControl compares the current client size with the one it recorded.
 * handleResizeMessage drives everything else from a Resizing table. It batches every move into one
 * deferred update and repaints the grip, whose place paintSizeGrip stores in gripRect for
 * invalidateSizeGrip.
 */
#include "app/layout_helper_win32.h"

void LayoutHelper::captureControls(HWND dialogWindow) {
    dialog = dialogWindow;
    GetClientRect(dialog, &initialClient);
    count = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr && count < kMaxControls;
         child = GetWindow(child, GW_HWNDNEXT)) {
        Control& control = controls[count];
        control.handle = child;
        GetWindowRect(child, &control.rect);
        // Window rectangles are in screen coordinates; mapping both corners (2 points) gives
        // client coordinates, which DeferWindowPos expects for a child.
        MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        ++count;
    }
}

HDWP LayoutHelper::moveControl(HDWP batch, int controlId, int moveX, int moveY, int growX,
                               int growY) {
    for (int i = 0; i < count; ++i) {
        if (GetDlgCtrlID(controls[i].handle) != controlId) {
            continue;
        }
        RECT client;
        GetClientRect(dialog, &client);
        // The change is measured since capture, not since the last resize. Example: the dialog
        // grew by 50 x 30 and a button was recorded at (300, 200)-(375, 225). With factors (1, 1,
        // 0, 0) it goes to (350, 230) and stays 75 x 25. With (0, 0, 1, 1) it stays at (300, 200)
        // and becomes 125 x 55.
        const int dx = client.right - initialClient.right;
        const int dy = client.bottom - initialClient.bottom;
        const RECT& at = controls[i].rect;
        return DeferWindowPos(batch, controls[i].handle, nullptr, at.left + dx * moveX,
                              at.top + dy * moveY, at.right + dx * growX - at.left,
                              at.bottom + dy * growY - at.top, SWP_NOZORDER);
    }
    return batch;
}

void LayoutHelper::paintSizeGrip() {
    PAINTSTRUCT paint;
    // BeginPaint validates the update region, so this belongs only in WM_PAINT handling.
    HDC dc = BeginPaint(dialog, &paint);
    GetClientRect(dialog, &gripRect);
    // The grip takes the size of the corner where a horizontal and a vertical scroll bar meet.
    gripRect.left = gripRect.right - GetSystemMetrics(SM_CXHSCROLL);
    gripRect.top = gripRect.bottom - GetSystemMetrics(SM_CYVSCROLL);
    DrawFrameControl(dc, &gripRect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    EndPaint(dialog, &paint);
}

void LayoutHelper::invalidateSizeGrip() {
    // TRUE erases the background, so the grip is not left painted at its former place.
    InvalidateRect(dialog, &gripRect, TRUE);
}

void LayoutHelper::setMinimumTrackingSize(LPARAM minMaxInfo, int width, int height) {
    MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(minMaxInfo);
    info->ptMinTrackSize.x = width;
    info->ptMinTrackSize.y = height;
}

bool LayoutHelper::handleResizeMessage(const Resizing& resizing, UINT message, LPARAM lParam,
                                       INT_PTR& result) {
    switch (message) {
        case WM_SIZE: {
            // moveCount sizes the batch; each move adds at most one window to it.
            HDWP batch = BeginDeferWindowPos(resizing.moveCount);
            for (int i = 0; i < resizing.moveCount; ++i) {
                const ControlMove& move = resizing.moves[i];
                batch = moveControl(batch, move.controlId, move.moveX, move.moveY, move.growX,
                                    move.growY);
            }
            if (batch != nullptr) {
                EndDeferWindowPos(batch);
            }
            invalidateSizeGrip();
            result = 0;
            return true;
        }
        case WM_PAINT:
            paintSizeGrip();
            result = 1;
            return true;
        case WM_GETMINMAXINFO:
            setMinimumTrackingSize(lParam, resizing.minimumWidth, resizing.minimumHeight);
            result = 0;
            return true;
    }
    return false;
}
