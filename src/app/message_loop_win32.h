#pragma once

#include <windows.h>

// Whether a key message is one of the edit keys (Ctrl+A, Ctrl+C, Ctrl+X,
// Ctrl+V, Delete) that belong to an edit box rather than to the accelerators.
bool isEditKey(const MSG& message);

// The program's message loop until the quit message: accelerators of `main`
// first, then the modeless dialog `modeless()` names (if any), then keyboard
// navigation among the main window's children. An edit key aimed at the
// modeless dialog goes to it instead of the accelerators. Returns the quit
// message's exit code.
int runMessageLoop(HWND main, HACCEL accelerators, HWND (*modeless)());
