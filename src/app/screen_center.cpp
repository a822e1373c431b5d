#include "app/screen_center.h"

CenteredPlace centeredPlace(int screenWidth, int screenHeight, int left, int top, int right,
                            int bottom) {
    const int width = right - left;
    const int height = bottom - top;
    // Integer division truncates toward zero, also for a window larger than
    // the screen.
    return {(screenWidth - width - 1) / 2, (screenHeight - height - 1) / 2, width + 1, height + 1};
}
