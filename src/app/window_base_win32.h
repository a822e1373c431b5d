#pragma once

#include <windows.h>

#include "app/object_map.h"

// Top-level windows and their objects.
extern ObjectMap windowMap;

// A top-level window as an object: every window of a class registered with
// registerWindowClass reaches its object's windowProc through one static
// procedure, each call under the fault guard.
class WindowBase {
public:
    WindowBase() = default;
    // Also forgets the window, should the object end before it.
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    // The class name "Crumblewick" and the class icon.
    void initialise(HICON classIcon);
    // Registers className with the static procedure, the icon and the given
    // background; true when the class exists afterwards.
    bool registerWindowClass(HBRUSH background);
    // Creates the window with this object as its creation parameter.
    HWND create(DWORD exStyle, const char* title, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu);

    // Every message of the window; the base does the default processing.
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void postToSelf(UINT message);

    static LRESULT CALLBACK staticWindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);

    char className[256] = "";
    HICON icon = nullptr;
    HWND window = nullptr;  // set at WM_CREATE
};
