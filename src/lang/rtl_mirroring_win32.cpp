/*
 * Applies right-to-left mirroring to a window and its descendants when the language file reads
 * right to left. The flags choose which child passes run before the window itself is mirrored.
 */
#include "lang/rtl_mirroring_win32.h"

#include "lang/language_file.h"

namespace {

void addLayoutRtl(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYOUTRTL);
}

BOOL CALLBACK setChildLayout(HWND child, LPARAM) {
    addLayoutRtl(child);
    return TRUE;
}

BOOL CALLBACK mirrorChildPosition(HWND child, LPARAM) {
    HWND parent = GetParent(child);
    RECT client;
    RECT bounds;
    if (parent == nullptr || !GetClientRect(parent, &client) || !GetWindowRect(child, &bounds)) {
        return TRUE;
    }
    // Converts the child's screen rectangle into the parent's client coordinates, treating its two
    // corners as two POINTs.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    // Mirrors the right edge. In a client 200 wide, a child spanning 10 to 60 moves to left 140.
    const int left = client.right - bounds.right - client.left;
    SetWindowPos(child, nullptr, left, bounds.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

}  // namespace

void mirrorForRtl(const LanguageFile& file, HWND window, int flags) {
    if (!file.rightToLeft()) {
        return;
    }
    if ((flags & MIRROR_CHILD_LAYOUT) != 0) {
        EnumChildWindows(window, setChildLayout, 0);
    }
    if ((flags & MIRROR_CHILD_POSITIONS) != 0) {
        EnumChildWindows(window, mirrorChildPosition, 0);
    }
    // Set only after the child passes, so those passes map positions in the window's left-to-right
    // coordinates.
    addLayoutRtl(window);
}

void mirrorForRtl(HWND window, int flags) {
    mirrorForRtl(languageFile(), window, flags);
}
