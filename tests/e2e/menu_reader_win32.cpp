// Loaded into the running program by the window test: a process cannot read
// another process's menus under Wine, so the program's own process writes
// its main window's menu bar to a file for the test to read. One line per
// item, "position<TAB>id<TAB>text", in the program's code page; a popup's
// position is its place in the bar, an item's is "popup.place" and a popup's
// id is -1. Separators are left out.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

BOOL CALLBACK findMain(HWND window, LPARAM context) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner == GetCurrentProcessId() && std::strcmp(className, "Crumblewick") == 0) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

void writeItems(FILE* out, HMENU menu, const char* prefix) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // Not GetMenuState: for a popup its high byte is the item count,
        // which may carry the separator bit.
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) ||
            (info.fType & MFT_SEPARATOR) != 0) {
            continue;
        }
        char text[1024] = "";
        GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        char place[32];
        std::snprintf(place, sizeof place, "%s%d", prefix, position);
        HMENU popup = GetSubMenu(menu, position);
        std::fprintf(out, "%s\t%d\t%s\n", place,
                     popup != nullptr ? -1 : static_cast<int>(GetMenuItemID(menu, position)), text);
        if (popup != nullptr) {
            char inner[40];
            std::snprintf(inner, sizeof inner, "%s.", place);
            writeItems(out, popup, inner);
        }
    }
}

}  // namespace

// A thread's start routine, run by CreateRemoteThread: `path` is the output
// file's name in this process's memory. 0 when written, 1 when there is no
// main window or menu, 2 when the file cannot be written.
extern "C" __declspec(dllexport) DWORD WINAPI writeMenuTexts(void* path) {
    HWND main = nullptr;
    EnumWindows(findMain, reinterpret_cast<LPARAM>(&main));
    HMENU bar = main != nullptr ? GetMenu(main) : nullptr;
    if (bar == nullptr) {
        return 1;
    }
    FILE* out = std::fopen(static_cast<const char*>(path), "wb");
    if (out == nullptr) {
        return 2;
    }
    writeItems(out, bar, "");
    return std::fclose(out) == 0 ? 0 : 2;
}
