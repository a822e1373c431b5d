// LOCAL STAND-IN until the process enumeration lands: only the two
// operations the crash dialog needs, through tool-help. To be removed.
#include <windows.h>
#include <tlhelp32.h>

#include <cstring>

#include "process/process_api.h"

// Returns true without setting anything up, because findModuleAt takes a fresh module snapshot on
// each call.
bool initProcessApi() {
    return true;
}

// Walks a module snapshot of `processId` and fills `out` from the first module whose range holds
// `address`. The snapshot handle is closed on every path after it is opened. The result is false
// when the snapshot cannot be taken or no module matches.
bool findModuleAt(uint32_t processId, uint32_t address, ModuleInfo& out) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    MODULEENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    // The `!found` test ends the walk at the first match, so `out` describes that module.
    for (BOOL more = Module32First(snapshot, &entry); more && !found;
         more = Module32Next(snapshot, &entry)) {
        const uint32_t base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entry.modBaseAddr));
        // The test compares the offset with the size, so base + size is never computed and cannot
        // wrap. For example, base 0x400000 and size 0x1000 take 0x400FFF (offset 0xFFF) but not
        // 0x401000.
        if (address >= base && address - base < entry.modBaseSize) {
            // `out` is zeroed first, so copying all but the last byte of `path` leaves it
            // terminated.
            out = {};
            out.processId = processId;
            out.baseAddress = base;
            out.imageSize = entry.modBaseSize;
            std::memcpy(out.path, entry.szExePath, sizeof out.path - 1);
            found = true;
        }
    }
    CloseHandle(snapshot);
    return found;
}
