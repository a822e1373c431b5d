#pragma once

#include <windows.h>

// Handlers run under a fault guard so that a fault inside one (access
// violation, division by zero and the like) ends that handler instead of the
// program.
using GuardedCall = LRESULT (*)(void* callContext);
// Sees a fault on the faulting thread, before the guarded call is abandoned:
// its exception record and the thread's context at the fault.
using FaultFilter = void (*)(EXCEPTION_POINTERS* fault, void* filterContext);

// Runs call(callContext). True, with its result, when it returns. When a
// fault escapes it, filter(fault, filterContext) runs, the call is abandoned
// where it stood (nothing is unwound) and the result is false. Guards nest;
// the innermost one takes the fault.
bool runGuarded(GuardedCall call, void* callContext, LRESULT& result, FaultFilter filter,
                void* filterContext);

// Whether an exception code is a fault the guard takes: every error code,
// misalignment and breakpoint. Informational codes (such as debug output)
// pass on to whoever raised them.
bool isGuardedFault(DWORD code);
