/*
 * Decides whether a stored window rectangle may be restored on the current screen.
 */
#include "settings/window_placement.h"

bool isUsableWindowPosition(const WindowPlacement& placement, int screenWidth, int screenHeight) {
    // 64-bit arithmetic: the stored fields may hold anything.
    const int64_t left = placement.left;
    const int64_t top = placement.top;
    const int64_t right = placement.right;
    const int64_t bottom = placement.bottom;
    // Example: 100,50 to 500,400 on a 1920 by 1080 screen passes; a width of 20, a right edge at 5
    // or a showCommand of 0 fails.
    return right - left > 20 && bottom - top > 20 && right > 5 && top >= -10 &&
           left + 20 < screenWidth && top + 20 < screenHeight && placement.showCommand != 0;
}
