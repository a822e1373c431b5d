#pragma once

// Shows a finished error text to the user: a message box titled "Error" with
// an exclamation icon and an OK button, owned by `owner` (an HWND, or null)
// on Windows; a line on standard error elsewhere.
void showErrorBox(void* owner, const char* text);
