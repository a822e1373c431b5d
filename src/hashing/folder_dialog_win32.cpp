#include "hashing/folder_dialog_win32.h"

#include <cstring>

#include "app/browse_for_folder_win32.h"
#include "lang/string_cache.h"
#include "resource_ids.h"

FolderDialog::FolderDialog() : StandardDialog(IDD_FOLDER) {}

INT_PTR FolderDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The path box stretches, the browse button keeps to the right, OK and
    // Cancel to the bottom-right corner; the check box stays.
    static const LayoutHelper::ControlMove kMoves[] = {
        {IDC_FOLDER_PATH, 0, 0, 1, 0},
        {IDC_FOLDER_BROWSE, 1, 0, 0, 0},
        {IDOK, 1, 1, 0, 0},
        {IDCANCEL, 1, 1, 0, 0},
    };
    static const LayoutHelper::Resizing kResizing = {kMoves, 4, kMinimumWidth, kMinimumHeight};
    INT_PTR result = 0;
    if (layout.handleResizeMessage(kResizing, message, lParam, result)) {
        return result;
    }
    return StandardDialog::dialogProc(message, wParam, lParam);
}

void FolderDialog::transferData(bool toControls) {
    if (toControls) {
        // The box takes no more than the field holds, so what OK reads back
        // is what the user sees.
        SendDlgItemMessageA(window, IDC_FOLDER_PATH, EM_LIMITTEXT, kMaxPathLength, 0);
        SetDlgItemTextA(window, IDC_FOLDER_PATH, folderPath);
        CheckDlgButton(window, IDC_FOLDER_SUBFOLDERS, addSubFolders ? BST_CHECKED : BST_UNCHECKED);
    } else {
        char text[kMaxPathLength + 1] = "";
        GetDlgItemTextA(window, IDC_FOLDER_PATH, text, sizeof text);
        std::memcpy(folderPath, text, sizeof folderPath);
        addSubFolders = IsDlgButtonChecked(window, IDC_FOLDER_SUBFOLDERS) == BST_CHECKED;
    }
}

INT_PTR FolderDialog::onCommand(int notification, WPARAM wParam, LPARAM lParam) {
    if (notification == BN_CLICKED && LOWORD(wParam) == IDC_FOLDER_BROWSE) {
        browse();
        return 0;
    }
    return StandardDialog::onCommand(notification, wParam, lParam);
}

void FolderDialog::browse() {
    // The picker starts where the box points; the fields themselves change
    // only on OK, so a Cancel afterwards still leaves them as they were.
    char folder[MAX_PATH] = "";
    GetDlgItemTextA(window, IDC_FOLDER_PATH, folder, kMaxPathLength + 1);
    if (browseForFolder(window, getString(IDS_SELECT_FOLDER), folder)) {
        folder[kMaxPathLength] = '\0';
        SetDlgItemTextA(window, IDC_FOLDER_PATH, folder);
    }
}

INT_PTR FolderDialog::onInitDialog() {
    layout.captureControls(window);
    StandardDialog::onInitDialog();
    // The user types or pastes a path straight away.
    HWND path = GetDlgItem(window, IDC_FOLDER_PATH);
    SetFocus(path);
    SendMessageA(path, EM_SETSEL, 0, -1);
    return 0;
}
