#pragma once

#include <windows.h>

// Keeps the controls of a resizable dialog in place: it records where each
// control stood when the dialog opened, and on every size change moves or
// stretches a control by the change of the client size times its factors.
class LayoutHelper {
public:
    static constexpr int kMaxControls = 128;

    // How one control follows the dialog's size: the factors of moveControl.
    struct ControlMove {
        int controlId;
        int moveX;
        int moveY;
        int growX;
        int growY;
    };
    // A resizable dialog's own size: where its controls go and how small it
    // may be dragged.
    struct Resizing {
        const ControlMove* moves;
        int moveCount;
        int minimumWidth;
        int minimumHeight;
    };

    // Records the dialog's client rectangle and, in Z order, the first
    // kMaxControls child windows with their rectangles in client coordinates.
    void captureControls(HWND dialog);
    // Adds the control's new place to the batch and returns the batch (null
    // when adding failed). Each factor is 0 or 1: (1, 1, 0, 0) keeps a button
    // at the bottom-right corner, (0, 0, 1, 1) stretches a list. A control
    // that was not recorded is left alone.
    HDWP moveControl(HDWP batch, int controlId, int moveX, int moveY, int growX, int growY);
    // Paints the size grip into the client area's bottom-right corner, inside
    // a full paint cycle, and remembers where it went.
    void paintSizeGrip();
    // After a size change: the grip painted last is erased and repainted.
    void invalidateSizeGrip();
    // Sets the smallest size the user can drag the dialog to (pixels), for
    // WM_GETMINMAXINFO.
    static void setMinimumTrackingSize(LPARAM minMaxInfo, int width, int height);
    // Answers the messages every resizable dialog handles alike (WM_SIZE,
    // WM_PAINT for the grip, WM_GETMINMAXINFO). True when `message` was one
    // of them; `result` then holds the dialog procedure's answer.
    bool handleResizeMessage(const Resizing& resizing, UINT message, LPARAM lParam,
                             INT_PTR& result);

    int controlCount() const { return count; }
    const RECT& gripRectangle() const { return gripRect; }

private:
    struct Control {
        HWND handle;
        RECT rect;
    };
    RECT gripRect = {};
    HWND dialog = nullptr;
    Control controls[kMaxControls] = {};
    RECT initialClient = {};
    int count = 0;
};
