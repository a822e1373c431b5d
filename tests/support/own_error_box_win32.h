#pragma once

#include <windows.h>

// The message box titled "Error" that this process shows, or null. Boxes of
// other processes (another test running at the same time) are left alone.
inline HWND findOwnErrorBox() {
    HWND box = nullptr;
    while ((box = FindWindowExA(nullptr, box, "#32770", "Error")) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(box, &process);
        if (process == GetCurrentProcessId()) {
            return box;
        }
    }
    return nullptr;
}
