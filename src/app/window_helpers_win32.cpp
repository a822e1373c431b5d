/*
 * Small window helpers: centring a window on the screen, with the arithmetic done in
 * centeredPlace, and making the bold fonts used for link texts.
 */
#include "app/window_helpers_win32.h"

#include <cstring>

#include "app/screen_center.h"

void centerOnScreen(HWND window) {
    HDC screen = GetDC(nullptr);
    // The size comes from the screen device context, that is, the full primary display, not its
    // work area.
    const int screenWidth = GetDeviceCaps(screen, HORZRES);
    const int screenHeight = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    RECT bounds;
    if (!GetWindowRect(window, &bounds)) {
        return;
    }
    // For example, a 1920x1080 screen and the rectangle (100, 100, 900, 700) give x 559, y 239 and
    // a size of 801 by 601.
    const CenteredPlace place = centeredPlace(screenWidth, screenHeight, bounds.left, bounds.top,
                                              bounds.right, bounds.bottom);
    MoveWindow(window, place.x, place.y, place.width, place.height, TRUE);
}

HFONT createLinkFont(const char* face, int height, bool underline) {
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = FW_BOLD;
    font.lfUnderline = underline ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    // The zeroed structure and the size minus one keep the face name terminated; longer names are
    // cut.
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return CreateFontIndirectA(&font);
}
