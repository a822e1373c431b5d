#pragma once

#include <cstdint>

// The platform's window-placement record as the configuration stores it:
// eleven little-endian 32-bit fields, 44 bytes.
struct WindowPlacement {
    int32_t length = 44;
    int32_t flags = 0;
    int32_t showCommand = 0;
    int32_t minimizedX = 0;
    int32_t minimizedY = 0;
    int32_t maximizedX = 0;
    int32_t maximizedY = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
static_assert(sizeof(WindowPlacement) == 44, "stored as a 44-byte block");

constexpr int32_t kShowMaximized = 3;

// Whether a loaded normal rectangle may be applied on a screen of the given
// size: a window too small, off the screen, or never placed keeps the
// position the system gives it.
bool isUsableWindowPosition(const WindowPlacement& placement, int screenWidth, int screenHeight);
