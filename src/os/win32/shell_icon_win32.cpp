#include "os/shell_icon.h"

#include <windows.h>
#include <shellapi.h>

int shellIconIndex(const char* path) {
    SHFILEINFOA info = {};
    // By name only (file attributes given), so the file is never opened.
    SHGetFileInfoA(path, 0, &info, sizeof info,
                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    if (info.hIcon != nullptr) {
        DestroyIcon(info.hIcon);
    }
    return info.iIcon;
}
