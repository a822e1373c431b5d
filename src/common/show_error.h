#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t ERROR_BOX_TEXT_SIZE = 1024;

// Reports a failed operation the user started: "Error %d: %s" with the code
// and its errorText, in a message box owned by `owner` (an HWND or null) on
// Windows, on standard error elsewhere. Code 0 stands for the calling
// thread's last error code, which is read before anything else can change it.
void showError(void* owner, uint32_t code);

// The text showError shows, cut to ERROR_BOX_TEXT_SIZE - 1 characters.
void errorBoxText(uint32_t code, const char* message, char (&text)[ERROR_BOX_TEXT_SIZE]);
