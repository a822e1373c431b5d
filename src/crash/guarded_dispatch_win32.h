#pragma once

#include <windows.h>

#include "crash/fault_guard_win32.h"

// Runs one window or dialog handler under the fault guard. A fault shows the
// crash dialog over `owner`; when the user ends the program there, the process
// exits with code 1 at once (nothing is saved), otherwise the message's result
// is 0 and the program goes on with the next message.
LRESULT dispatchGuarded(HWND owner, GuardedCall call, void* callContext);
