/*
 * Shows text in a modal "Error" box over the given owner window.
 */
#include "os/error_box.h"

#include <windows.h>

void showErrorBox(void* owner, const char* text) {
    MessageBoxA(static_cast<HWND>(owner), text, "Error", MB_ICONEXCLAMATION | MB_OK);
}
