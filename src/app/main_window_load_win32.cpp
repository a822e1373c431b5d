#include <windows.h>

#include <cstdio>

#include "app/main_window_win32.h"
#include "lang/string_cache.h"
#include "os/wait_cursor.h"
#include "resource_ids.h"

void MainWindow::setBusy(int n) {
    const bool on = n > 0;
    EnableWindow(toolbar, on ? FALSE : TRUE);
    EnableWindow(listHandle, on ? FALSE : TRUE);
    SetMenu(window, on ? stopMenu : mainMenu);
    fileList->stopRequested = 0;
    busy = on ? n : 0;
}

void MainWindow::ensureHashContext() {
    const uint32_t code = fileList->engine.acquireContext();
    if (code != 0) {
        char text[1024];
        std::snprintf(text, sizeof text, getFormatString(IDS_CRYPTO_ERROR), static_cast<int>(code));
        MessageBoxA(window, text, "Crumblewick", MB_ICONEXCLAMATION);
    }
}

void MainWindow::requestLoad(UINT message) {
    if (shutDownPending || shutDownDone) {
        return;
    }
    // A load message handled inside a running load's message pump would
    // start a second walk over the list the first one is changing: it is
    // only recorded, and the running load posts it when it ends.
    if (busy != 0) {
        if (message == MSG_RELOAD_ALL) {
            reloadPending = 1;
        } else {
            dropPending = 1;
        }
        return;
    }
    if (message == MSG_RELOAD_ALL) {
        runFullReload();
    } else {
        runIncrementalLoad();
    }
}

void MainWindow::runFullReload() {
    setBusy(1);
    ensureHashContext();
    SendMessageA(listHandle, WM_SETREDRAW, FALSE, 0);
    beginWaitCursor();
    SendMessageA(listHandle, LVM_DELETEALLITEMS, 0, 0);
    fileList->clearItems();
    fileList->reload();
    fileList->fillList(true);
    updateStatusText();
    endWaitCursor();
    SendMessageA(listHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listHandle, nullptr, TRUE);
    setBusy(0);
    SetFocus(listHandle);
    finishRun();
}

void MainWindow::runIncrementalLoad() {
    setBusy(1);
    ensureHashContext();
    beginWaitCursor();
    fileList->reload();
    SendMessageA(listHandle, WM_SETREDRAW, FALSE, 0);
    fileList->fillList(false);
    SendMessageA(listHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listHandle, nullptr, TRUE);
    updateStatusText();
    endWaitCursor();
    setBusy(0);
    SetFocus(listHandle);
    finishRun();
}

void MainWindow::finishRun() {
    skippedPaths = 0;
    if (shutDownPending) {
        shutDown();
        return;
    }
    // A full reload asked for meanwhile also loads every path a drop added.
    if (reloadPending != 0) {
        reloadPending = 0;
        dropPending = 0;
        postToSelf(MSG_RELOAD_ALL);
    } else if (dropPending != 0) {
        dropPending = 0;
        postToSelf(MSG_LOAD_NEW);
    }
}
