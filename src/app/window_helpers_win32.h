#pragma once

#include <windows.h>

// Centres the window on the screen (see centeredPlace) and repaints it.
void centerOnScreen(HWND window);

// A bold font of `height` with the face name, underlined or not, for texts
// shown as links. The caller deletes it.
HFONT createLinkFont(const char* face, int height, bool underline);
