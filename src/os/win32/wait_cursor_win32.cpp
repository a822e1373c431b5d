/*
 * Shows the wait cursor for nested begin/end pairs; only the outermost end restores the cursor the
 * first begin replaced.
 */
#include "os/wait_cursor.h"

#include <windows.h>

namespace {
int depth = 0;
HCURSOR previousCursor = nullptr;
}  // namespace

void beginWaitCursor() {
    HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (depth++ == 0) {
        previousCursor = cursor;
    }
}

void endWaitCursor() {
    if (depth == 0) {
        return;
    }
    if (--depth == 0) {
        SetCursor(previousCursor);
    }
}
