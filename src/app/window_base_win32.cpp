/*
 * Ties each top-level window to its WindowBase object. create records the object in creatingWindow
 * and passes it as the creation parameter. On the matching WM_CREATE, staticWindowProc puts the
 * pair into windowMap; after that, each message looks up the object and runs its windowProc inside
 * dispatchGuarded. The pair leaves the map after WM_DESTROY or when the object is destroyed.
 */
#include "app/window_base_win32.h"

#include <cstring>

#include "crash/guarded_dispatch_win32.h"

// The map grows in steps of eight entries.
ObjectMap windowMap(8);

namespace {

// The object whose window is being created. WM_CREATE takes its object only
// from this, so a WM_CREATE sent later with a made-up parameter cannot plant
// a foreign pointer in the map.
WindowBase* creatingWindow = nullptr;

struct WindowCall {
    WindowBase* object;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Unpacks the call record, because dispatchGuarded hands the callback only one context pointer.
LRESULT callWindowProc(void* context) {
    const WindowCall& call = *static_cast<WindowCall*>(context);
    return call.object->windowProc(call.message, call.wParam, call.lParam);
}

}  // namespace

WindowBase::~WindowBase() {
    windowMap.detach(this);
    // An object destroyed while its window is still being created must not stay the expected one.
    if (creatingWindow == this) {
        creatingWindow = nullptr;
    }
}

void WindowBase::initialise(HICON classIcon) {
    std::strcpy(className, "Crumblewick");
    icon = classIcon;
}

bool WindowBase::registerWindowClass(HBRUSH background) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = staticWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    if (RegisterClassExA(&windowClass) != 0) {
        return true;
    }
    // A class that is already registered, for instance by another object, counts as success.
    return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND WindowBase::create(DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU menu) {
    // Saving and later restoring the outer value lets a window be created while another's creation
    // is under way; the inner window's WM_CREATE sees its own object.
    WindowBase* outer = creatingWindow;
    creatingWindow = this;
    HWND created = CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent,
                                   menu, GetModuleHandleA(nullptr), this);
    creatingWindow = outer;
    return created;
}

LRESULT WindowBase::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

void WindowBase::postToSelf(UINT message) {
    PostMessageA(window, message, 0, 0);
}

LRESULT CALLBACK WindowBase::staticWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
    // Messages that arrive before WM_CREATE, and those of a window whose creation parameter does
    // not match, find no object and get default processing.
    if (message == WM_CREATE && creatingWindow != nullptr && lParam != 0 &&
        windowMap.lookup(window) == nullptr) {
        const CREATESTRUCTA* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (creation->lpCreateParams == creatingWindow) {
            WindowBase* object = creatingWindow;
            // Cleared at once so that only one WM_CREATE can claim the object.
            creatingWindow = nullptr;
            object->window = window;
            // If attach cannot get memory, the window stays unmapped and receives default
            // processing only.
            windowMap.attach(object, window);
        }
    }
    WindowBase* object = static_cast<WindowBase*>(windowMap.lookup(window));
    if (object == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    WindowCall call = {object, message, wParam, lParam};
    const LRESULT result = dispatchGuarded(window, callWindowProc, &call);
    // Detached only after dispatch, so the object's own handler still receives WM_DESTROY; any
    // later messages go to DefWindowProcA.
    if (message == WM_DESTROY) {
        windowMap.detach(object);
    }
    return result;
}
