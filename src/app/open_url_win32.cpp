/*
 * Starts programs and addresses through the shell. openUrl hands an address to the shell's open
 * verb. openHomePage first asks findBrowser for the default browser's program, which is read from
 * the registry's http open command and cut down by browserPathFromCommand, then starts that
 * program with the home page as its argument.
 */
#include "app/open_url_win32.h"

#include <shellapi.h>

#include "app/browser_command.h"
#include "app/unscramble_text.h"

namespace {

// ShellExecuteA reports success with a value above 32; values of 32 and below are error codes.
bool shellSucceeded(HINSTANCE result) {
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

bool openUrl(HWND owner, const char* address) {
    return shellSucceeded(ShellExecuteA(owner, "open", address, "", "", SW_SHOW));
}

bool openHomePage(HWND owner) {
    char browser[MAX_PATH];
    if (!findBrowser(browser)) {
        return false;
    }
    return shellSucceeded(
        ShellExecuteA(owner, nullptr, browser, HOME_PAGE_ADDRESS, nullptr, SW_SHOWNORMAL));
}

bool findBrowser(char* path) {
    path[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    char value[1024];
    DWORD type = 0;
    // One byte is held back so that a value stored without its terminator still has room for the
    // zero written below.
    DWORD size = sizeof value - 1;
    const LONG status =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    // A value that is not text, or too long for the buffer, counts as absent;
    // one stored without its terminator keeps all its characters.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) ||
        size >= sizeof value) {
        return false;
    }
    // For example, a 12-byte value stored without a terminator gets its zero at value[12].
    value[size] = '\0';
    if (type == REG_EXPAND_SZ) {
        char expanded[1024];
        // The returned count includes the terminator, so a result above the buffer size means the
        // expansion did not fit.
        const DWORD length = ExpandEnvironmentStringsA(value, expanded, sizeof expanded);
        if (length == 0 || length > sizeof expanded) {
            return false;
        }
        return browserPathFromCommand(expanded, path, MAX_PATH);
    }
    return browserPathFromCommand(value, path, MAX_PATH);
}
