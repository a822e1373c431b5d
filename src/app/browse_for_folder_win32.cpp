/*
 * Shows the shell's folder picker and writes the chosen file-system path back into the same buffer
 * that named the starting folder. pickerEvent uses that buffer, passed as the picker's lParam, to
 * preselect the start folder. It also shows the current selection's path as status text. The ID
 * list that the picker returns is freed with the shell's allocator.
 */
#include "app/browse_for_folder_win32.h"

#include <shlobj.h>

#include <cstring>

namespace {

int CALLBACK pickerEvent(HWND picker, UINT event, LPARAM item, LPARAM start) {
    if (event == BFFM_INITIALIZED) {
        const char* folder = reinterpret_cast<const char*>(start);
        // A network path would make the picker search the network first.
        if (std::strncmp(folder, "\\\\", 2) != 0) {
            SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, start);
        }
    } else if (event == BFFM_SELCHANGED) {
        char path[MAX_PATH] = "";
        // Items with no file-system path, such as virtual folders, make this fail, and the status
        // text is then cleared.
        if (!SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(item), path)) {
            path[0] = '\0';
        }
        SendMessageA(picker, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

}  // namespace

// `folder` must hold MAX_PATH characters, since the chosen path is copied into it. It is left
// unchanged when false is returned: on cancel, when the allocator cannot be had, or when the
// choice has no file-system path.
bool browseForFolder(HWND owner, const char* title, char* folder) {
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator))) {
        return false;
    }
    char display[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = title;
    info.ulFlags = BIF_STATUSTEXT;
    info.lpfn = pickerEvent;
    info.lParam = reinterpret_cast<LPARAM>(folder);
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    bool picked = false;
    if (chosen != nullptr) {
        char path[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, path) && path[0] != '\0') {
            std::strcpy(folder, path);
            picked = true;
        }
        // The returned ID list belongs to the caller and is freed with the shell allocator,
        // whether or not it gave a path.
        allocator->Free(chosen);
    }
    allocator->Release();
    return picked;
}
