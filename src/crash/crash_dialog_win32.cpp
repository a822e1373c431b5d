/*
 * Builds and shows the crash dialog for a fault the guard has taken. crashFilter copies the fault
 * into crashState, marks a dialog as open and runs the dialog modally. Its WM_INITDIALOG fills the
 * edit control from crashReportText. That function reads crashState, dumps memory at the faulting
 * stack and code pointers, names the module holding the faulting address and formats the report.
 * The closing button is left in crashDialogResult for dispatchGuarded to act on.
 */
#include "crash/crash_dialog_win32.h"

#include <cstdint>
#include <cstring>

#include "app/window_helpers_win32.h"
#include "crash/crash_report.h"
#include "crash/guarded_dispatch_win32.h"
#include "crash/hex_dump.h"
#include "hashing/file_text.h"
#include "process/process_api.h"
#include "resource_ids.h"

CrashState crashState;
int crashDialogBusy = 0;
int crashDialogResult = 0;

namespace {

// Whether every page of the range is committed and may be read. Asked
// before reading because some systems let ReadProcessMemory read pages the
// program itself may not (no-access and guard pages), and a guard page must
// not be disturbed.
bool readableRange(uint32_t address, size_t size) {
    // A range past the top of the 32-bit address space wraps: address 0xFFFFFFF0 with 32 bytes
    // gives last 0x0000000F, which is below address, and is refused.
    const uint32_t last = address + static_cast<uint32_t>(size) - 1;
    if (last < address) {
        return false;
    }
    for (uint32_t at = address;;) {
        MEMORY_BASIC_INFORMATION page;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &page, sizeof page) == 0 ||
            page.State != MEM_COMMIT || (page.Protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0) {
            return false;
        }
        // VirtualQuery reports one region of pages that share a state, starting at `at`. The walk
        // goes region by region until one reaches past the last byte.
        const uint32_t end = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(page.BaseAddress)) +
                             static_cast<uint32_t>(page.RegionSize);
        // end wraps to 0 when the region runs to the top of the address space, so it covers the
        // rest of the range.
        if (end == 0 || end > last) {
            return true;
        }
        at = end;
    }
}

// A failed or partial read leaves the text empty.
void dumpMemory(uint32_t address, int groupSize, char (&text)[HEX_DUMP_TEXT_SIZE]) {
    text[0] = '\0';
    uint8_t bytes[HEX_DUMP_BYTES];
    SIZE_T read = 0;
    if (readableRange(address, sizeof bytes) &&
        ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<const void*>(address), bytes,
                          sizeof bytes, &read) &&
        read == sizeof bytes) {
        formatHexDump(bytes, groupSize, text);
    }
}

struct CrashMessage {
    HWND dialog;
    UINT message;
    WPARAM wParam;
};

LRESULT handleCrashMessage(void* context) {
    const CrashMessage& m = *static_cast<CrashMessage*>(context);
    switch (m.message) {
        case WM_INITDIALOG: {
            centerOnScreen(m.dialog);
            char report[CRASH_REPORT_SIZE];
            crashReportText(report, sizeof report);
            SetDlgItemTextA(m.dialog, IDC_CRASH_REPORT, report);
            SetFocus(GetDlgItem(m.dialog, IDC_CRASH_REPORT));
            // Returning FALSE tells the dialog manager not to set the default focus, which keeps
            // the focus on the report.
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (HIWORD(m.wParam) != BN_CLICKED) {
                return FALSE;
            }
            switch (LOWORD(m.wParam)) {
                case IDC_CRASH_COPY:
                    // Selects all the text, copies it to the clipboard, then drops the selection
                    // again.
                    SendDlgItemMessageA(m.dialog, IDC_CRASH_REPORT, EM_SETSEL, 0, 65535);
                    SendDlgItemMessageA(m.dialog, IDC_CRASH_REPORT, WM_COPY, 0, 0);
                    SendDlgItemMessageA(m.dialog, IDC_CRASH_REPORT, EM_SETSEL, 0, 0);
                    return TRUE;
                case IDOK:
                case IDCANCEL:  // also Escape and the close box
                    EndDialog(m.dialog, LOWORD(m.wParam));
                    return TRUE;
            }
            return FALSE;
    }
    return FALSE;
}

// The crash dialog has a procedure of its own: it is neither translated nor
// mirrored, but its handler is guarded like every other one.
INT_PTR CALLBACK crashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_INITDIALOG && message != WM_COMMAND) {
        return FALSE;
    }
    CrashMessage m = {dialog, message, wParam};
    return dispatchGuarded(dialog, handleCrashMessage, &m);
}

}  // namespace

void crashReportText(char* out, size_t size) {
    const EXCEPTION_RECORD& record = crashState.record;
    const CONTEXT& context = crashState.context;
    char stackText[HEX_DUMP_TEXT_SIZE];
    char codeText[HEX_DUMP_TEXT_SIZE];
    // The stack dump starts at ESP with its bytes grouped by fours; the code dump at EIP has no
    // groups.
    dumpMemory(context.Esp, 4, stackText);
    dumpMemory(context.Eip, 0, codeText);
    const uint32_t address =
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
    char moduleName[261];
    std::strcpy(moduleName, UNKNOWN_MODULE_NAME);
    ModuleInfo module = {};
    if (initProcessApi() && findModuleAt(GetCurrentProcessId(), address, module)) {
        // The path is terminated before fileNamePart, so that scan stays inside the buffer
        // whatever findModuleAt left there.
        module.path[sizeof module.path - 1] = '\0';
        const char* name = fileNamePart(module.path);
        std::strncpy(moduleName, name, sizeof moduleName - 1);
        moduleName[sizeof moduleName - 1] = '\0';
    }
    CrashFacts facts = {};
    facts.code = record.ExceptionCode;
    facts.address = address;
    facts.moduleName = moduleName;
    facts.eax = context.Eax;
    facts.ebx = context.Ebx;
    facts.ecx = context.Ecx;
    facts.edx = context.Edx;
    facts.esi = context.Esi;
    facts.edi = context.Edi;
    facts.ebp = context.Ebp;
    facts.esp = context.Esp;
    facts.eip = context.Eip;
    facts.stackText = stackText;
    facts.codeText = codeText;
    char report[CRASH_REPORT_SIZE];
    formatCrashReport(facts, report);
    // A zero size writes nothing; otherwise the report is cut to size - 1 bytes plus the
    // terminator.
    if (size > 0) {
        std::strncpy(out, report, size - 1);
        out[size - 1] = '\0';
    }
}

void crashFilter(EXCEPTION_POINTERS* fault, HWND parent) {
    if (crashDialogBusy != 0) {
        return;
    }
    // The dialog procedure gets no parameter (0 is passed), so the fault reaches WM_INITDIALOG
    // only through these copies.
    crashState.record = *fault->ExceptionRecord;
    crashState.context = *fault->ContextRecord;
    // This is set before the dialog opens, so a fault during the dialog returns at the check above
    // instead of opening another.
    crashDialogBusy = 1;
    const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CRASH),
                                           parent, crashDialogProc, 0);
    crashDialogBusy = 0;
    // DialogBoxParamA gives -1 when the dialog cannot be created; that is not IDCANCEL, so
    // dispatchGuarded lets the program go on.
    crashDialogResult = static_cast<int>(result);
}
