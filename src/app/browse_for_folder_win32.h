#pragma once

#include <windows.h>

// Lets the user pick a folder, starting at `folder` (MAX_PATH bytes) unless
// it is a network path. True with the chosen folder in `folder`; false,
// leaving it alone, when the picker is cancelled or the choice has no
// file-system path.
bool browseForFolder(HWND owner, const char* title, char* folder);
