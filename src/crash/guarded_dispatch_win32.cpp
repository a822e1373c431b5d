/*
 * Wraps runGuarded for handlers, using the crash dialog as the fault filter and acting on the
 * user's answer.
 */
#include "crash/guarded_dispatch_win32.h"

#include "crash/crash_dialog_win32.h"

namespace {

// Adapts crashFilter to the FaultFilter signature; the owner window travels as the filter context.
void showCrashDialog(EXCEPTION_POINTERS* fault, void* owner) {
    crashFilter(fault, static_cast<HWND>(owner));
}

}  // namespace

LRESULT dispatchGuarded(HWND owner, GuardedCall call, void* callContext) {
    LRESULT result = 0;
    if (runGuarded(call, callContext, result, showCrashDialog, owner)) {
        return result;
    }
    if (crashDialogResult == IDCANCEL) {
        ExitProcess(1);
    }
    return 0;
}
