#pragma once

#include <windows.h>

// What the crash dialog describes: copies of the last fault's exception
// record and thread context, overwritten by each fault.
struct CrashState {
    EXCEPTION_RECORD record;
    CONTEXT context;
};
extern CrashState crashState;

// 1 while a crash dialog is open.
extern int crashDialogBusy;
// The button that closed the last crash dialog: 1 continue, 2 end the
// program; 0 before any.
extern int crashDialogResult;

// The guard's filter: copies the fault and shows the crash dialog over
// `parent`, modally, storing its end code in crashDialogResult. While a crash
// dialog is already open (a fault inside it, or in a handler it dispatches
// to), it returns at once: no second dialog, and crashDialogResult keeps the
// last closed dialog's answer.
void crashFilter(EXCEPTION_POINTERS* fault, HWND parent);

// The report text of crashState, as the dialog shows it.
void crashReportText(char* out, size_t size);
