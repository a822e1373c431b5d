#pragma once

#include <windows.h>

#include <cstddef>

// Has the shell open an address or document. True when the shell reports
// success; nothing is shown on failure.
bool openUrl(HWND owner, const char* address);

// Starts the default web browser with the home page. False, doing nothing,
// when no browser is found.
bool openHomePage(HWND owner);

// The program of the default browser's open command (under
// HKEY_CLASSES_ROOT\http\shell\open\command), when it exists; `path` holds
// MAX_PATH bytes.
bool findBrowser(char* path);
