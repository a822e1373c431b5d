/*
 * Lists processes and their modules on Windows through one of two back-ends fetched by name at run
 * time: the process-status functions of psapi.dll on the NT family, and the tool-help functions of
 * kernel32.dll otherwise, unless forceProcessBackEnd picks one. initProcessApi must run first. It
 * fills the chosen back-end's global function table, and the operations check that table's usable
 * flag before calling through it. The process-status side opens each process, reads paths whole
 * and turns them into drive paths. The tool-help side walks a snapshot and copies paths as given.
 * findModuleAt runs enumModules with a callback that stops at the first module holding the
 * address.
 */
#include "process/process_api.h"

#include "process/normalize_module_path.h"

#include <cstring>

#include <windows.h>
#include <tlhelp32.h>

// The structures come from the platform headers; the functions are looked up
// by name so that a system lacking one back-end still starts.
namespace {

// Signatures of the tool-help functions, called only through the pointers held in ToolHelp.
typedef HANDLE(WINAPI* CreateSnapshotFn)(DWORD, DWORD);
typedef BOOL(WINAPI* ModuleWalkFn)(HANDLE, MODULEENTRY32*);
typedef BOOL(WINAPI* ProcessWalkFn)(HANDLE, PROCESSENTRY32*);

// Signatures of the process-status functions, called only through the pointers held in
// ProcessStatus.
typedef DWORD(WINAPI* GetModuleBaseNameFn)(HANDLE, HMODULE, char*, DWORD);
typedef BOOL(WINAPI* EnumProcessModulesFn)(HANDLE, HMODULE*, DWORD, DWORD*);
typedef DWORD(WINAPI* GetModuleFileNameExFn)(HANDLE, HMODULE, char*, DWORD);
typedef BOOL(WINAPI* EnumProcessesFn)(DWORD*, DWORD, DWORD*);

// The layout GetModuleInformation fills.
struct ModuleImage {
    void* base;
    DWORD size;
    void* entryPoint;
};
typedef BOOL(WINAPI* GetModuleInformationFn)(HANDLE, HMODULE, ModuleImage*, DWORD);

// Tool-help entry points. The global copy is replaced only by a table in which all five were
// found, so a usable table has no null pointer.
struct ToolHelp {
    bool usable = false;
    CreateSnapshotFn createSnapshot = nullptr;
    ModuleWalkFn moduleFirst = nullptr;
    ModuleWalkFn moduleNext = nullptr;
    ProcessWalkFn processFirst = nullptr;
    ProcessWalkFn processNext = nullptr;
};

// Process-status entry points and the library that holds them. The library stays loaded while the
// table is in use and is freed only when a lookup fails.
struct ProcessStatus {
    bool usable = false;
    HMODULE library = nullptr;
    GetModuleBaseNameFn getModuleBaseName = nullptr;
    EnumProcessModulesFn enumProcessModules = nullptr;
    GetModuleFileNameExFn getModuleFileNameEx = nullptr;
    EnumProcessesFn enumProcesses = nullptr;
    GetModuleInformationFn getModuleInformation = nullptr;
};

// Flags for CreateToolhelp32Snapshot, the access asked of OpenProcess, the platform id of the NT
// family, and the size of every path buffer (259 characters and the terminator).
const DWORD kSnapProcesses = 2;
const DWORD kSnapModules = 8;
const DWORD kQueryAndRead = 0x410;
const DWORD kNtFamily = 2;
const size_t kPathSize = 260;

// Filled by initProcessApi and read by every call below; forcedBackEnd is set only by
// forceProcessBackEnd.
ToolHelp toolHelp;
ProcessStatus processStatus;
ProcessBackEnd forcedBackEnd = ProcessBackEnd::automatic;

// True for the process-status back-end. A forced choice wins. Otherwise the platform id is read
// once and kept; when GetVersionExA fails it stays 0, which counts as the older family.
bool ntFamily() {
    if (forcedBackEnd != ProcessBackEnd::automatic) {
        return forcedBackEnd == ProcessBackEnd::processStatus;
    }
    static bool versionRead = false;
    static DWORD platformId = 0;
    if (!versionRead) {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        if (GetVersionExA(&version)) {
            platformId = version.dwPlatformId;
        }
        // Set even after a failure, so the version is never asked again.
        versionRead = true;
    }
    return platformId == kNtFamily;
}

template <typename Function>
bool resolve(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

void resolveProcessStatus() {
    HMODULE library = LoadLibraryA("psapi.dll");
    if (library == nullptr) {
        return;
    }
    // Filled in a local so that a partly resolved table never replaces the global one.
    ProcessStatus found;
    found.library = library;
    // In this order, stopping at the first that is missing.
    found.usable = resolve(library, "GetModuleBaseNameA", found.getModuleBaseName) &&
                   resolve(library, "EnumProcessModules", found.enumProcessModules) &&
                   resolve(library, "GetModuleFileNameExA", found.getModuleFileNameEx) &&
                   resolve(library, "EnumProcesses", found.enumProcesses) &&
                   resolve(library, "GetModuleInformation", found.getModuleInformation);
    if (found.usable) {
        processStatus = found;
    } else {
        // Only a failed resolution gives the library back; a usable one keeps it loaded for the
        // calls made through its pointers.
        FreeLibrary(library);
    }
}

void resolveToolHelp() {
    // Taken without loading, so there is no reference to give back; a failed lookup leaves
    // toolHelp as it was.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) {
        return;
    }
    ToolHelp found;
    found.usable = resolve(kernel, "CreateToolhelp32Snapshot", found.createSnapshot) &&
                   resolve(kernel, "Module32First", found.moduleFirst) &&
                   resolve(kernel, "Module32Next", found.moduleNext) &&
                   resolve(kernel, "Process32First", found.processFirst) &&
                   resolve(kernel, "Process32Next", found.processNext);
    if (found.usable) {
        toolHelp = found;
    }
}

// The back-end follows the family alone. When the family's table is not usable, the other table is
// not tried, even if it was resolved earlier.
bool useProcessStatus() {
    return ntFamily() && processStatus.usable;
}
bool useToolHelp() {
    return !ntFamily() && toolHelp.usable;
}

// Copies a fixed-size platform text into a 260-byte field, terminated.
void copyField(char* field, const char* text) {
    // At most 259 bytes are copied, so a text of 300 characters arrives as its first 259 and a
    // terminator.
    const size_t length = strnlen(text, kPathSize - 1);
    memcpy(field, text, length);
    field[length] = '\0';
}

// File path of one module of an opened process, or false when it cannot be
// read or does not fit in 259 characters (a cut path names another file).
bool moduleFileName(HANDLE process, HMODULE module, char* path) {
    // One byte larger than a field, so a path too long for a field still reports a length of 260
    // or more and is refused instead of cut.
    char buffer[kPathSize + 1];
    const DWORD length = processStatus.getModuleFileNameEx(process, module, buffer,
                                                           static_cast<DWORD>(sizeof buffer));
    if (length == 0 || length >= kPathSize) {
        path[0] = '\0';
        return false;
    }
    buffer[length] = '\0';
    memcpy(path, buffer, length + 1);
    return true;
}

// Owns a tool-help snapshot and closes it on scope exit. It cannot be copied, so the handle is
// closed once. Construct it only when toolHelp.usable, since createSnapshot is called without a
// check.
class Snapshot {
public:
    Snapshot(DWORD flags, DWORD processId) : handle(toolHelp.createSnapshot(flags, processId)) {}
    ~Snapshot() {
        if (valid()) {
            CloseHandle(handle);
        }
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    // Failure is reported as INVALID_HANDLE_VALUE; null is refused too.
    bool valid() const { return handle != INVALID_HANDLE_VALUE && handle != nullptr; }
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};

// Opens a process with the access in kQueryAndRead and closes the handle on scope exit; get() is
// null when OpenProcess failed.
class OpenedProcess {
public:
    explicit OpenedProcess(uint32_t processId)
        : handle(OpenProcess(kQueryAndRead, FALSE, processId)) {}
    ~OpenedProcess() {
        if (handle != nullptr) {
            CloseHandle(handle);
        }
    }
    OpenedProcess(const OpenedProcess&) = delete;
    OpenedProcess& operator=(const OpenedProcess&) = delete;
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};

// Asked of the system once and kept. When the call fails or the folder needs 260 bytes or more,
// the text is empty. A \SystemRoot path then becomes the text after \SystemRoot alone, and a path
// starting with '\' stays as it is.
const char* windowsFolder() {
    static bool asked = false;
    static char folder[kPathSize];
    if (!asked) {
        const UINT length = GetWindowsDirectoryA(folder, static_cast<UINT>(sizeof folder));
        if (length == 0 || length >= sizeof folder) {
            folder[0] = '\0';
        }
        asked = true;
    }
    return folder;
}

// Older family: finds the id in a fresh process snapshot and copies the file name tool-help
// reports for it, without normalizing. Gives false when no snapshot can be made or the id is not
// in it.
bool toolHelpProcessPath(uint32_t processId, char* path) {
    Snapshot snapshot(kSnapProcesses, 0);
    if (!snapshot.valid()) {
        return false;
    }
    PROCESSENTRY32 entry{};
    // dwSize must hold the structure size before the first walk call.
    entry.dwSize = sizeof entry;
    for (BOOL more = toolHelp.processFirst(snapshot.get(), &entry); more;
         more = toolHelp.processNext(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == processId) {
            copyField(path, entry.szExeFile);
            return true;
        }
    }
    return false;
}

}  // namespace

// Takes effect at the next ntFamily call; the back-end it selects is resolved only by the next
// initProcessApi.
void forceProcessBackEnd(ProcessBackEnd backEnd) {
    forcedBackEnd = backEnd;
}

// Resolves only the back-end of the current family. The result counts either table, including one
// resolved under an earlier forced choice.
bool initProcessApi() {
    if (ntFamily()) {
        if (!processStatus.usable) {
            resolveProcessStatus();
        }
    } else if (!toolHelp.usable) {
        resolveToolHelp();
    }
    return processStatus.usable || toolHelp.usable;
}

bool normalizeModulePath(const char* in, char* out) {
    return normalizeModulePathWith(in, windowsFolder(), out, kPathSize);
}

// NT family: EnumProcessModules gets room for one handle, which receives the first module, the
// main one. needed reports the bytes the whole list takes, so 0 means an empty list. The path
// comes back without being normalized.
bool processPathOf(uint32_t processId, char* path) {
    path[0] = '\0';
    if (ntFamily()) {
        if (!processStatus.usable) {
            return false;
        }
        OpenedProcess process(processId);
        if (process.get() == nullptr) {
            return false;
        }
        HMODULE mainModule = nullptr;
        DWORD needed = 0;
        if (!processStatus.enumProcessModules(process.get(), &mainModule, sizeof mainModule,
                                              &needed) ||
            needed == 0) {
            return false;
        }
        return moduleFileName(process.get(), mainModule, path);
    }
    // Older family: tool-help's name for the process, also not normalized.
    return toolHelp.usable && toolHelpProcessPath(processId, path);
}

// Process-status reads one list of ids, then processPathOf opens each id again to read its path,
// so a process that ends in between is skipped. The result is true even when the sink stopped the
// walk.
bool enumProcesses(ProcessSink sink, void* context) {
    if (useProcessStatus()) {
        DWORD ids[kMaxProcessListEntries];
        DWORD bytes = 0;
        if (!processStatus.enumProcesses(ids, sizeof ids, &bytes)) {
            return false;
        }
        // A byte count with four bytes per id: 400 bytes give 100 processes.
        size_t count = bytes / sizeof ids[0];
        if (count > kMaxProcessListEntries) {
            count = kMaxProcessListEntries;
        }
        for (size_t i = 0; i < count; ++i) {
            char path[kPathSize];
            ProcessEntry entry{};
            entry.processId = ids[i];
            // Processes without access or without a module list (the idle
            // and system processes) are left out, as are paths that do not
            // fit once made drive paths.
            if (!processPathOf(ids[i], path) || !normalizeModulePath(path, entry.path)) {
                continue;
            }
            if (!sink(context, entry)) {
                break;
            }
        }
        return true;
    }
    if (useToolHelp()) {
        // Tool-help: every process in the snapshot reaches the sink, with its file name as
        // reported.
        Snapshot snapshot(kSnapProcesses, 0);
        if (!snapshot.valid()) {
            return false;
        }
        PROCESSENTRY32 found{};
        found.dwSize = sizeof found;
        for (BOOL more = toolHelp.processFirst(snapshot.get(), &found); more;
             more = toolHelp.processNext(snapshot.get(), &found)) {
            ProcessEntry entry{};
            entry.processId = found.th32ProcessID;
            copyField(entry.path, found.szExeFile);
            if (!sink(context, entry)) {
                break;
            }
        }
        return true;
    }
    return false;
}

// Process-status opens the process and lists its module handles, main module first; tool-help
// walks a module snapshot of the process. Both give true even when the callback stops the walk.
bool enumModules(ModuleCallback callback, uint32_t processId, void* context) {
    if (useProcessStatus()) {
        OpenedProcess process(processId);
        if (process.get() == nullptr) {
            return false;
        }
        HMODULE modules[kMaxProcessListEntries];
        DWORD bytes = 0;
        if (!processStatus.enumProcessModules(process.get(), modules, sizeof modules, &bytes)) {
            return false;
        }
        // bytes is the size the whole list needs and can exceed the array: 5000 modules count as
        // 5000 handles and are cut to the first 4096.
        size_t count = bytes / sizeof modules[0];
        if (count > kMaxProcessListEntries) {
            count = kMaxProcessListEntries;
        }
        for (size_t i = 0; i < count; ++i) {
            ModuleInfo module{};
            module.processId = processId;
            module.moduleHandle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(modules[i]));
            char path[kPathSize];
            // A module whose path cannot be read whole is left out rather
            // than reported under a cut name.
            if (!moduleFileName(process.get(), modules[i], path) ||
                !normalizeModulePath(path, module.path)) {
                continue;
            }
            // When the image cannot be read, size and base stay 0. Such a module never holds an
            // address in holdsAddress, since nothing is below a size of 0.
            ModuleImage image{};
            if (processStatus.getModuleInformation(process.get(), modules[i], &image,
                                                   sizeof image)) {
                module.imageSize = image.size;
                module.baseAddress = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(image.base));
            }
            if (!callback(context, module)) {
                break;
            }
        }
        return true;
    }
    if (useToolHelp()) {
        // Size and base come with each snapshot entry; paths are copied without normalizing.
        Snapshot snapshot(kSnapModules, processId);
        if (!snapshot.valid()) {
            return false;
        }
        MODULEENTRY32 found{};
        found.dwSize = sizeof found;
        for (BOOL more = toolHelp.moduleFirst(snapshot.get(), &found); more;
             more = toolHelp.moduleNext(snapshot.get(), &found)) {
            ModuleInfo module{};
            module.processId = processId;
            module.moduleHandle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found.hModule));
            module.imageSize = found.modBaseSize;
            module.baseAddress =
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(found.modBaseAddr));
            copyField(module.path, found.szExePath);
            if (!callback(context, module)) {
                break;
            }
        }
        return true;
    }
    return false;
}

namespace {

// Passed to holdsAddress through the context pointer. It holds the address sought, where to copy a
// hit, and whether one was found.
struct AddressSearch {
    uint32_t address;
    ModuleInfo* result;
    bool found;
};

// A base of 0x400000 with a size of 0x1000 holds 0x400FFF but not 0x401000, since 0x1000 is not
// below 0x1000. Returning false ends enumModules at the first hit, so overlapping images resolve
// to the earlier one in list order.
bool holdsAddress(void* context, const ModuleInfo& module) {
    AddressSearch& search = *static_cast<AddressSearch*>(context);
    // Unsigned and half-open: base + size is the first byte past the image.
    if (search.address >= module.baseAddress &&
        search.address - module.baseAddress < module.imageSize) {
        *search.result = module;
        search.found = true;
        return false;
    }
    return true;
}

}  // namespace

// out changes only on a hit. A process that cannot be opened or listed gives the same false as an
// address in no module, since the result of enumModules is not read.
bool findModuleAt(uint32_t processId, uint32_t address, ModuleInfo& out) {
    ModuleInfo candidate{};
    AddressSearch search{address, &candidate, false};
    enumModules(holdsAddress, processId, &search);
    if (search.found) {
        out = candidate;
    }
    return search.found;
}
