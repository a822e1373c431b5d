#pragma once

#include <windows.h>

class LanguageFile;

// Child passes of mirrorForRtl.
constexpr int MIRROR_CHILD_POSITIONS = 1;
constexpr int MIRROR_CHILD_LAYOUT = 2;

// When `file` turns right-to-left on: with MIRROR_CHILD_LAYOUT every
// descendant gets the right-to-left layout style, with MIRROR_CHILD_POSITIONS
// every descendant is moved to the mirror image of its place inside its
// parent's client area; then the window itself gets the right-to-left layout
// style. Does nothing otherwise.
void mirrorForRtl(const LanguageFile& file, HWND window, int flags);

// The same with the run's language file.
void mirrorForRtl(HWND window, int flags);
