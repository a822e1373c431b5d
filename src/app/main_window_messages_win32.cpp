/*
 * Routes the main window's messages and notifications to the rest of the program: clipboard-chain
 * upkeep, focus restore, cursor and owner-drawn status-bar handling, drops and hand-offs from a
 * second instance, the Stop question, status text and shut-down. windowProc handles the
 * cross-cutting messages first, then always passes the message to dispatchWindowMessage. Handlers
 * there can set messageHandled and messageResult to keep the default window procedure away. Paths
 * from outside go through addOutsidePath into options.sourcePaths, and a load is posted at once or
 * left in dropPending for finishRun. The busy flag decides whether closing, loading and Escape act
 * now, wait or ask to stop.
 */
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "app/main_window_win32.h"
#include "app/open_url_win32.h"
#include "app/outside_path.h"
#include "app/settings_pass.h"
#include "app/unscramble_text.h"
#include "lang/rtl_mirroring_win32.h"
#include "lang/string_cache.h"
#include "resource_ids.h"

namespace {

constexpr size_t kStatusTextSize = 256;
constexpr size_t kHandOffReadSize = 260;
// Matches the 80-character szText buffer of the tooltip display-info structures, so
// GetMenuStringA/W cannot write past it.
constexpr size_t kTooltipTextSize = 80;

}  // namespace

LRESULT MainWindow::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWCLIPBOARD:
            // Clipboard-viewer chain rule: each viewer passes the notification on to the next one
            // before acting on it.
            if (nextClipboardViewer != nullptr) {
                SendMessageA(nextClipboardViewer, message, wParam, lParam);
            }
            // Read later: the window changing the clipboard may still hold it
            // open (this one, copying a digest), and opening and closing it
            // here would close it under that window before its data is set.
            if (options.markHashInClipboard != 0) {
                postToSelf(MSG_CLIPBOARD_CHANGED);
            }
            break;
        case MSG_CLIPBOARD_CHANGED:
            // The option and the handles are checked again because the posted message is handled
            // later, when the option may be off or the window not fully built.
            if (options.markHashInClipboard != 0 && fileList != nullptr && listHandle != nullptr) {
                fileList->markClipboardHash();
                InvalidateRect(listHandle, nullptr, FALSE);
            }
            break;
        case WM_CHANGECBCHAIN:
            // If the window leaving the chain is our successor, its own successor takes its place;
            // otherwise the notice goes down the chain.
            if (reinterpret_cast<HWND>(wParam) == nextClipboardViewer) {
                nextClipboardViewer = reinterpret_cast<HWND>(lParam);
            } else if (nextClipboardViewer != nullptr) {
                SendMessageA(nextClipboardViewer, message, wParam, lParam);
            }
            break;
        case WM_CLOSE:
            // Returning 0 keeps the default procedure from destroying the window while a load
            // still uses the list.
            if (busy != 0) {
                return 0;
            }
            break;
        case WM_ACTIVATEAPP:
            // wParam 0 means the application is being deactivated, so the focused child is
            // remembered. Restoring it is posted so that it runs after activation has finished
            // setting its own focus.
            if (wParam == 0) {
                savedFocus = GetFocus();
            } else {
                postToSelf(MSG_RESTORE_FOCUS);
            }
            break;
        case MSG_RESTORE_FOCUS:
            // IsWindow guards against a remembered child that has been destroyed meanwhile.
            if (savedFocus != nullptr && IsWindow(savedFocus)) {
                SetFocus(savedFocus);
            }
            break;
        case WM_SETCURSOR:
            if (statusBar != nullptr && reinterpret_cast<HWND>(wParam) == statusBar) {
                SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDCUR_HAND)));
                // A nonzero return stops the default procedure from resetting the cursor to the
                // class cursor.
                return 1;
            }
            break;
        case WM_DRAWITEM: {
            const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item != nullptr && statusBar != nullptr && item->hwndItem == statusBar) {
                drawLink(*item);
            }
            break;
        }
        case WM_CONTEXTMENU:
            if (listHandle != nullptr && reinterpret_cast<HWND>(wParam) == listHandle) {
                showPopupMenu();
            }
            break;
        case WM_DROPFILES:
            onDropFiles(reinterpret_cast<HDROP>(wParam));
            break;
        case MSG_UPDATE_STATUS:
            statusUpdatePending = 0;
            updateStatusText();
            updateCommandStates(nullptr);
            break;
        case MSG_RELOAD_ALL:
        case MSG_LOAD_NEW:
            requestLoad(message);
            updateCommandStates(nullptr);
            break;
        case MSG_HANDOFF_PATH:
            onHandOff(wParam, lParam);
            break;
        case WM_SYSKEYDOWN:
            // With the list disabled no window has the focus, and the keys come
            // as system keys; the character that follows is then not asked again.
            if (busy != 0 && wParam == VK_ESCAPE) {
                escapeAsked = true;
                askStop();
                return 0;
            }
            break;
        case WM_SYSCHAR:
            // When the key-down already asked the question, the character that follows only clears
            // the flag. A system character with no key-down before it asks on its own.
            if (busy != 0 && wParam == VK_ESCAPE) {
                if (escapeAsked) {
                    escapeAsked = false;
                } else {
                    askStop();
                }
                return 0;
            }
            break;
        default:
            break;
    }

    // findMessage stays 0 until it is set, so no message matches it before then. The find dialog's
    // message also continues on to dispatchWindowMessage.
    if (findMessage != 0 && message == findMessage) {
        findDialog.onFindMessage(*fileList, listHandle, lParam);
    }
    // While busy, Escape as an ordinary character or the Stop item asks to stop. A high word of 0
    // means the command came from a menu, not an accelerator or a control. The message still goes
    // on to the normal dispatch.
    if (busy != 0 &&
        ((message == WM_CHAR && wParam == VK_ESCAPE) ||
         (message == WM_COMMAND && HIWORD(wParam) == 0 && LOWORD(wParam) == IDM_STOP))) {
        askStop();
    }
    return dispatchWindowMessage(message, wParam, lParam);
}

LRESULT MainWindow::dispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Reset for each message, so a result left by an earlier message is never returned for this
    // one.
    messageHandled = 0;
    switch (message) {
        case WM_CREATE:
            mirrorForRtl(window, 0);
            onCreate();
            // Set only after onCreate has returned.
            created = 1;
            break;
        case WM_DESTROY:
        case WM_QUERYENDSESSION:
            onDestroy();
            break;
        case WM_SIZE:
            onSize();
            break;
        case WM_NOTIFY:
            onNotify(wParam, lParam);
            break;
        case WM_COMMAND:
            onCommand(HIWORD(wParam), wParam, lParam);
            break;
        default:
            break;
    }
    if (messageHandled != 0) {
        return messageResult;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void MainWindow::onNotify(WPARAM wParam, LPARAM lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) {
        return;
    }
    const UINT code = header->code;
    if (wParam == kStatusBarId && code == NM_CLICK) {
        const NMMOUSE* click = reinterpret_cast<const NMMOUSE*>(lParam);
        // Only the status bar's second part (index 1) is the link. The address is produced into a
        // 256-byte buffer and opened from there.
        if (click->dwItemSpec == 1) {
            char address[256];
            unscrambleText(SCRAMBLED_STATUS_LINK, address, sizeof address);
            openUrl(window, address);
        }
        return;
    }
    if (wParam == kListId && code == NM_CUSTOMDRAW) {
        messageResult = onListCustomDraw(*fileList, reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        messageHandled = 1;
        return;
    }
    if (code == TTN_NEEDTEXTA || code == TTN_NEEDTEXTW) {
        // Only tooltips of the toolbar are answered. Their text is the main menu's string for the
        // same command id, so button tips follow the menu's language.
        HWND tips = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
        if (tips == nullptr || header->hwndFrom != tips) {
            return;
        }
        const UINT command = static_cast<UINT>(header->idFrom);
        if (code == TTN_NEEDTEXTA) {
            NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            info->szText[0] = '\0';
            GetMenuStringA(mainMenu, command, info->szText, kTooltipTextSize, MF_BYCOMMAND);
            info->lpszText = info->szText;
            // With hinst null, lpszText is taken as the text itself rather than as a resource id.
            info->hinst = nullptr;
        } else {
            NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            info->szText[0] = L'\0';
            GetMenuStringW(mainMenu, command, info->szText, kTooltipTextSize, MF_BYCOMMAND);
            info->lpszText = info->szText;
            info->hinst = nullptr;
        }
        return;
    }
    if (wParam != kListId) {
        return;
    }
    if (code == NM_DBLCLK) {
        onCommand(0, IDM_PROPERTIES, 0);
    } else if (code == LVN_COLUMNCLICK) {
        const NMLISTVIEW* click = reinterpret_cast<const NMLISTVIEW*>(lParam);
        fileList->sortBy(click->iSubItem, false);
    } else if (code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only changes in the selected bit count. statusUpdatePending merges the burst of
        // notifications (for example, one per row when 1000 rows are selected) into a single
        // MSG_UPDATE_STATUS, which clears the flag when it is handled.
        if (((change->uNewState ^ change->uOldState) & LVIS_SELECTED) != 0 &&
            statusUpdatePending == 0) {
            statusUpdatePending = 1;
            postToSelf(MSG_UPDATE_STATUS);
        }
    }
}

void MainWindow::onDestroy() {
    // Settings are written here once, and shutDownPending keeps shutDown from writing them a
    // second time when finishRun calls it after the load returns.
    if (busy != 0) {
        // The load runs below this handler and still uses the list: it is
        // stopped, and released with the rest once it has returned.
        fileList->stopRequested = 1;
        if (!shutDownPending) {
            SettingsPass pass{arguments,       options, *fileList, windowPlacement,
                              noSaveLoad != 0, this,    nullptr};
            exchangeSettings(pass, 1);
        }
        shutDownPending = true;
        return;
    }
    shutDown();
}

void MainWindow::shutDown() {
    // shutDownDone makes repeated calls harmless, for example a session end followed by
    // destruction.
    if (shutDownDone) {
        return;
    }
    shutDownDone = true;
    ChangeClipboardChain(window, nextClipboardViewer);
    deleteHtmlReportFile(htmlReport);
    if (!shutDownPending) {
        SettingsPass pass{arguments,       options, *fileList, windowPlacement,
                          noSaveLoad != 0, this,    nullptr};
        exchangeSettings(pass, 1);
    }
    // The file list is detached from the list control before its items and the hashing context are
    // released, and only then is the quit message posted.
    fileList->listControl = nullptr;
    fileList->releaseItems();
    fileList->engine.releaseContext();
    PostQuitMessage(0);
}

bool MainWindow::addOutsidePath(const char* path) {
    // An empty path is refused without being counted as skipped. The path must not be null.
    if (path[0] == '\0') {
        return false;
    }
    if (!isUsableOutsidePath(path)) {
        ++skippedPaths;
        return false;
    }
    options.sourcePaths.push_back(path);
    return true;
}

void MainWindow::onDropFiles(HDROP drop) {
    // 0xFFFFFFFF as the index asks DragQueryFileA for the number of dropped files.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The length excludes the terminator. Longer paths are counted as skipped rather than cut
        // short, and a copy returning another length is skipped as well.
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        if (length > kMaxSourcePath) {
            ++skippedPaths;
            continue;
        }
        char path[kMaxSourcePath + 1] = "";
        if (DragQueryFileA(drop, i, path, sizeof path) != length) {
            ++skippedPaths;
            continue;
        }
        if (addOutsidePath(path)) {
            dropPending = 1;
        }
    }
    DragFinish(drop);
    // While a run is active, dropPending stays set and finishRun posts the load when the run ends.
    // With nothing added, only the skipped count is shown.
    if (dropPending != 0 && busy == 0) {
        dropPending = 0;
        postToSelf(MSG_LOAD_NEW);
    } else if (busy == 0) {
        showSkippedPaths();
    }
}

void MainWindow::onHandOff(WPARAM processId, LPARAM address) {
    // wParam is the sender's process id and lParam an address in its memory, where it holds the
    // path.
    HANDLE sender = OpenProcess(PROCESS_VM_READ, FALSE, static_cast<DWORD>(processId));
    if (sender == nullptr) {
        return;
    }
    // One byte larger than the read and zero-filled, so the path ends in a terminator even if the
    // sender's bytes contain none.
    char path[kHandOffReadSize + 1] = {};
    SIZE_T read = 0;
    if (ReadProcessMemory(sender, reinterpret_cast<LPCVOID>(address), path, kHandOffReadSize,
                          &read) &&
        read == kHandOffReadSize) {
        if (addOutsidePath(path)) {
            if (busy == 0) {
                postToSelf(MSG_LOAD_NEW);
            } else {
                dropPending = 1;
            }
        } else if (busy == 0) {
            showSkippedPaths();
        }
        // The window is raised and brought to the foreground so the second instance's request is
        // visible.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    CloseHandle(sender);
}

void MainWindow::showSkippedPaths() {
    updateStatusText();
    // Once shown, the count is cleared so that later status updates leave it out.
    skippedPaths = 0;
}

void MainWindow::askStop() {
    // MessageBoxA runs its own message loop, where another Escape or Stop could arrive; the flag
    // keeps a second question from opening over the first.
    if (stopQuestionOpen) {
        return;
    }
    stopQuestionOpen = true;
    // Shows the load's latest progress text while the question is open.
    statusLine.showLatest();
    const int answer = MessageBoxA(window, getString(IDS_STOP_QUESTION), "Crumblewick",
                                   MB_YESNO | MB_ICONQUESTION);
    stopQuestionOpen = false;
    if (answer == IDYES) {
        // The running load sees this flag and stops; setBusy clears it for the next run.
        fileList->stopRequested = 1;
    }
}

void MainWindow::updateStatusText() {
    if (window == nullptr || !IsWindow(window) || statusBar == nullptr) {
        return;
    }
    char text[kStatusTextSize] = "";
    std::snprintf(text, sizeof text, getFormatString(IDS_FILE_COUNT), fileList->rowCount());
    const int selected = fileList->selectedCount();
    size_t length = std::strlen(text);
    // Each part is appended only if at least one byte besides the terminator is free. A
    // 255-character text (length + 1 = 256) gets no more parts, and snprintf truncates any part
    // that does not fit.
    if (selected > 0 && length + 1 < sizeof text) {
        std::snprintf(text + length, sizeof text - length, getFormatString(IDS_SELECTED_COUNT),
                      selected);
    }
    length = std::strlen(text);
    if (skippedPaths > 0 && length + 1 < sizeof text) {
        std::snprintf(text + length, sizeof text - length, getFormatString(IDS_SKIPPED_PATHS),
                      skippedPaths);
    }
    SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
}

void MainWindow::showPopupMenu() {
    POINT at;
    GetCursorPos(&at);
    HMENU popup = GetSubMenu(popupMenu, 0);
    if (popup == nullptr) {
        return;
    }
    // Command states are updated on the popup itself before it is shown at the cursor position.
    updateCommandStates(popup);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}
