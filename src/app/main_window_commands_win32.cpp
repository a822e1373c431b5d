/*
 * Handles the main window's menu and toolbar commands and keeps their enabled and checked states
 * in step with the list and the options. onCommand dispatches each command. Option toggles go
 * through flipOption, which refreshes the marks; the caller then applies the option to the list or
 * the window. The three add commands each run a dialog, give the focus back to the list and add
 * paths through addOutsidePath. They post MSG_LOAD_NEW when anything was added and otherwise call
 * showSkippedPaths; process modules arrive by callback through ModuleAdder.
 */
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/about_dialog_win32.h"
#include "app/main_window_win32.h"
#include "app/open_url_win32.h"
#include "app/outside_path.h"
#include "export/save_commands_win32.h"
#include "hashing/folder_dialog_win32.h"
#include "process/process_picker_win32.h"
#include "reportlist/column_settings_dialog_win32.h"
#include "reportlist/properties_dialog_win32.h"
#include "lang/string_cache.h"
#include "process/long_module_path_win32.h"
#include "process/process_api.h"
#include "resource_ids.h"
#include "settings/shell_verb_registry_win32.h"

namespace {

// Size of the open dialog's result buffer, which with multi-select holds the folder followed by
// every chosen name.
constexpr DWORD kOpenResultSize = 60000;

// Menu-bar popups by position, as updateCommandStates finds the commands.
constexpr int kFilePopup = 0;
constexpr int kEditPopup = 1;
constexpr int kViewPopup = 2;
constexpr int kOptionsPopup = 3;

// State shared with addModule during enumeration: the window to add to, and whether any path went
// in.
struct ModuleAdder {
    MainWindow* owner;
    bool added;
};

bool addModule(void* context, const ModuleInfo& module) {
    ModuleAdder& adder = *static_cast<ModuleAdder*>(context);
    char path[260];
    if (longModulePath(module.path, path)) {
        // addOutsidePath stands before the ||, so it runs for every module even after one has been
        // added.
        adder.added = adder.owner->addOutsidePath(path) || adder.added;
    } else {
        ++adder.owner->skippedPaths;
    }
    // Returning true keeps the enumeration going through every module.
    return true;
}

}  // namespace

void MainWindow::flipOption(int32_t& option) {
    // Options hold 0 or 1; XOR with 1 flips them, and the check marks are then redrawn from the
    // new value.
    option ^= 1;
    updateCommandStates(nullptr);
}

void MainWindow::onCommand(int notificationCode, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    // Code 0 comes from a menu and 1 from an accelerator; control notifications are ignored.
    if (notificationCode != 0 && notificationCode != 1) {
        return;
    }
    switch (LOWORD(wParam)) {
        case IDM_SAVE_SELECTED:
            saveSelectedItems(window, *fileList, options);
            break;
        case IDM_HTML_REPORT_ALL:
            showHtmlReport(window, *fileList, htmlReport, false);
            break;
        case IDM_COPY_SELECTED:
            copySelectedItems(window, *fileList);
            break;
        case IDM_PROPERTIES:
            showProperties(window, *fileList);
            break;
        case IDM_HTML_REPORT_SELECTED:
            showHtmlReport(window, *fileList, htmlReport, true);
            break;
        case IDM_CHOOSE_COLUMNS:
            runColumnSettings(window, *fileList);
            break;
        case IDM_COPY_MD5:
            copyDigest(window, *fileList, kColumnMd5);
            break;
        case IDM_COPY_SHA1:
            copyDigest(window, *fileList, kColumnSha1);
            break;
        case IDM_EXIT:
            SendMessageA(window, WM_CLOSE, 0, 0);
            break;
        case IDM_ABOUT:
            showAboutDialog(window);
            SetFocus(listHandle);
            break;
        case IDM_REFRESH:
            postToSelf(MSG_RELOAD_ALL);
            break;
        case IDM_SHOW_GRID_LINES:
            flipOption(options.showGridLines);
            applyListStyles();
            break;
        case IDM_SELECT_ALL:
            fileList->selectAll();
            break;
        case IDM_AUTO_SIZE_COLUMNS:
            fileList->autoSizeColumns();
            break;
        case IDM_FIND:
            findDialog.open(window, findText, sizeof findText);
            break;
        case IDM_DESELECT_ALL:
            fileList->deselectAll();
            break;
        case IDM_SHOW_INFO_TIP:
            flipOption(options.showInfoTip);
            applyListStyles();
            break;
        case IDM_CONTEXT_MENU_VERB:
            // The option is set from toggleContextMenu's result rather than flipped like the other
            // options.
            options.contextMenuRegistered = toggleContextMenu(allFilesVerb, folderVerb) ? 1 : 0;
            updateCommandStates(nullptr);
            break;
        case IDM_UPPER_CASE_HASHES:
            flipOption(options.showHashesInUpperCase);
            fileList->refreshAllRows();
            break;
        case IDM_ADD_FILES:
            addFilesCommand();
            break;
        case IDM_ADD_FOLDER:
            addFolderCommand();
            break;
        case IDM_CLEAR_ALL:
            // Every source path is forgotten before the full reload.
            options.sourcePaths.clear();
            postToSelf(MSG_RELOAD_ALL);
            break;
        case IDM_HOME_PAGE:
            openHomePage(window);
            break;
        case IDM_ALWAYS_ON_TOP:
            flipOption(options.alwaysOnTop);
            applyAlwaysOnTop();
            break;
        case IDM_ADD_PROCESS_FILES:
            addProcessFilesCommand();
            break;
        case IDM_MARK_CLIPBOARD_HASHES:
            flipOption(options.markHashInClipboard);
            fileList->markClipboardHash();
            InvalidateRect(listHandle, nullptr, FALSE);
            break;
        case IDM_MARK_IDENTICALS:
            flipOption(options.markIdenticals);
            InvalidateRect(listHandle, nullptr, FALSE);
            break;
        case IDM_EXTRACT_VERSION_INFO:
            flipOption(options.extractFileVersion);
            break;
        default:
            break;
    }
}

void MainWindow::updateCommandStates(HMENU menu) {
    HMENU bar = window != nullptr ? GetMenu(window) : nullptr;
    // While busy the bar is the Stop bar, which holds none of the commands.
    HMENU barCommands = bar == mainMenu ? bar : nullptr;
    auto popupAt = [&](int position) -> HMENU {
        return barCommands != nullptr ? GetSubMenu(barCommands, position) : nullptr;
    };
    // enable writes to `menu` when one is given, otherwise to the bar's popup, and in both cases
    // also to a matching toolbar button. check only ever marks the bar, so a popup passed as
    // `menu` gets no check marks.
    auto enable = [&](UINT command, int position, bool on) {
        HMENU target = menu != nullptr ? menu : popupAt(position);
        if (target != nullptr) {
            EnableMenuItem(target, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
        }
        if (toolbar != nullptr) {
            // TB_GETSTATE gives -1 for a command with no button, such as the digest copies, and
            // those are skipped.
            const LRESULT state = SendMessageA(toolbar, TB_GETSTATE, command, 0);
            if (state != -1) {
                const LPARAM wanted = on ? (state | TBSTATE_ENABLED)
                                         : (state & ~static_cast<LRESULT>(TBSTATE_ENABLED));
                SendMessageA(toolbar, TB_SETSTATE, command, MAKELPARAM(wanted, 0));
            }
        }
    };
    auto check = [&](UINT command, int position, int32_t on) {
        HMENU target = popupAt(position);
        if (target != nullptr) {
            CheckMenuItem(target, command, MF_BYCOMMAND | (on != 0 ? MF_CHECKED : MF_UNCHECKED));
        }
    };
    // Without the list control nothing counts as selected or present, so every command that needs
    // the list is greyed.
    const int selected = listHandle != nullptr ? fileList->selectedCount() : 0;
    const int rows = listHandle != nullptr ? fileList->rowCount() : 0;
    // Properties and the digest copies need exactly one selected row; the other commands need at
    // least one selected row, or at least one row.
    enable(IDM_PROPERTIES, kFilePopup, selected == 1);
    enable(IDM_COPY_MD5, kEditPopup, selected == 1);
    enable(IDM_COPY_SHA1, kEditPopup, selected == 1);
    enable(IDM_SAVE_SELECTED, kFilePopup, selected > 0);
    enable(IDM_COPY_SELECTED, kEditPopup, selected > 0);
    enable(IDM_HTML_REPORT_SELECTED, kViewPopup, selected > 0);
    enable(IDM_AUTO_SIZE_COLUMNS, kViewPopup, rows > 0);
    check(IDM_SHOW_GRID_LINES, kViewPopup, options.showGridLines);
    check(IDM_SHOW_INFO_TIP, kViewPopup, options.showInfoTip);
    check(IDM_UPPER_CASE_HASHES, kOptionsPopup, options.showHashesInUpperCase);
    check(IDM_ALWAYS_ON_TOP, kOptionsPopup, options.alwaysOnTop);
    check(IDM_MARK_CLIPBOARD_HASHES, kOptionsPopup, options.markHashInClipboard);
    check(IDM_MARK_IDENTICALS, kOptionsPopup, options.markIdenticals);
    check(IDM_EXTRACT_VERSION_INFO, kOptionsPopup, options.extractFileVersion);
    check(IDM_CONTEXT_MENU_VERB, kOptionsPopup, options.contextMenuRegistered);
    enable(IDM_HTML_REPORT_ALL, kViewPopup, rows > 0);
    enable(IDM_FIND, kEditPopup, rows > 0);
}

void MainWindow::addFilesCommand() {
    char filter[300] = "";
    // Six bytes are held back: the description's terminator, `*.*`, its terminator and the closing
    // empty text. The pattern therefore always fits, even when the description is cut.
    const int length =
        std::snprintf(filter, sizeof filter - 6, "%s (%s)", getString(IDS_ALL_FILES), "*.*");
    if (length < 0) {
        return;
    }
    // The filter is pairs of zero-terminated texts, ended by an empty one.
    size_t at = std::strlen(filter) + 1;
    std::snprintf(filter + at, sizeof filter - at, "*.*");
    // Example: a 15-character description puts `at` at 16. The pattern fills 16 to 18, its
    // terminator sits at 19, and the closing empty text is at 20.
    at += 4;
    filter[at] = '\0';

    std::vector<char> result(kOpenResultSize, '\0');
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = result.data();
    dialog.nMaxFile = kOpenResultSize;
    dialog.lpstrTitle = getString(IDS_ADD_FILES_TITLE);
    dialog.Flags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                   OFN_EXPLORER;
    const BOOL chosen = GetOpenFileNameA(&dialog);
    // The list had the focus before the dialog; without a window manager
    // nobody gives it back.
    SetFocus(listHandle);
    if (!chosen) {
        return;
    }
    bool added = false;
    for (const std::string& path : selectedFiles(result.data(), result.size(), skippedPaths)) {
        // The add stands before the ||, so every chosen path is tried.
        added = addOutsidePath(path.c_str()) || added;
    }
    if (added) {
        postToSelf(MSG_LOAD_NEW);
    } else {
        // Nothing was added, so no load is posted.
        showSkippedPaths();
    }
}

void MainWindow::addFolderCommand() {
    FolderDialog dialog;
    // The dialog starts at the last folder added and the last subfolder choice; %s copies the
    // folder cut to the dialog's buffer.
    std::snprintf(dialog.folderPath, sizeof dialog.folderPath, "%s", options.selectFolderPath);
    dialog.addSubFolders = options.addSubFolders != 0;
    const bool chosen = dialog.doModal(window);
    // The list had the focus before the dialog; without a window manager
    // nobody gives it back.
    SetFocus(listHandle);
    if (!chosen || dialog.folderPath[0] == '\0') {
        return;
    }
    // Only a chosen, non-empty folder is added and then remembered for the next time.
    fileList->addFolder(dialog.folderPath, dialog.addSubFolders);
    std::snprintf(options.selectFolderPath, sizeof options.selectFolderPath, "%s",
                  dialog.folderPath);
    options.addSubFolders = dialog.addSubFolders ? 1 : 0;
    postToSelf(MSG_LOAD_NEW);
}

void MainWindow::addProcessFilesCommand() {
    ProcessPicker picker;
    // The picker opens with the saved sort and the last process chosen.
    picker.sortSetting = static_cast<int32_t>(options.selectProcessSort);
    std::snprintf(picker.processPath, sizeof picker.processPath, "%s", options.lastProcess);
    const bool chosen = picker.doModal(window);
    SetFocus(listHandle);
    if (!chosen) {
        return;
    }
    // The sort chosen in the picker is kept after any OK, even one that picks no process; Cancel
    // keeps the old sort.
    options.selectProcessSort = static_cast<uint32_t>(picker.sortSetting);
    // OK without a chosen row adds nothing.
    if (!picker.processChosen) {
        return;
    }
    std::snprintf(options.lastProcess, sizeof options.lastProcess, "%s", picker.processPath);
    addModulesOf(picker.processId);
}

// Adds the modules of a chosen process; a process id of 0 would name this
// program itself to one of the back-ends, so it adds nothing.
void MainWindow::addModulesOf(uint32_t processId) {
    // A failed initProcessApi also adds nothing and shows nothing.
    if (processId == 0 || !initProcessApi()) {
        return;
    }
    ModuleAdder adder{this, false};
    enumModules(addModule, processId, &adder);
    if (adder.added) {
        postToSelf(MSG_LOAD_NEW);
    } else {
        showSkippedPaths();
    }
}
