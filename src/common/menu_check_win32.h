#pragma once

#include <windows.h>

// Sets or clears the check mark of command `commandId` in the submenu at
// `submenuPosition` of the window's menu bar. False when the window has no
// such submenu or the submenu no such command.
bool setMenuCheck(HWND window, int submenuPosition, UINT commandId, bool checked);
