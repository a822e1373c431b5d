#pragma once

#include <windows.h>

#include <string>

// Top-level visible dialogs ("#32770") of one process that hold a control of
// the given id; null when there is none.
HWND findProcessDialog(DWORD processId, int controlId);
// The same, polling until one shows up or the time runs out.
HWND waitForProcessDialog(DWORD processId, int controlId, DWORD timeoutMs);
// How many such dialogs the process shows.
int countProcessDialogs(DWORD processId, int controlId);
// The text of a control, read with WM_GETTEXT.
std::string controlText(HWND dialog, int controlId);
