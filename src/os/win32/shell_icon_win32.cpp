#include "os/shell_icon.h"

#include <windows.h>
#include <shellapi.h>

#include "os/win32/shell_icon_cache_win32.h"

namespace {

int askTheShell(const char* path) {
    SHFILEINFOA info = {};
    // By name only (file attributes given), so the file is never opened.
    // Only the index in the system's list: making an icon per file would
    // cost more than hashing a small one.
    if (SHGetFileInfoA(path, 0, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) == 0) {
        return 0;
    }
    return info.iIcon;
}

}  // namespace

int shellIconIndex(const char* path) {
    static ShellIconCache cache(askTheShell);
    return cache.indexOf(path);
}
