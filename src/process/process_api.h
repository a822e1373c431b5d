#pragma once

#include <cstddef>
#include <cstdint>

// Lists running processes and the modules loaded by one of them, and finds
// the module holding an address. Two back-ends (the process-status functions
// of psapi.dll and the tool-help functions of kernel32.dll) are looked up by
// name at run time, so the program still starts where one of them is missing.

// One module of one process. Every field is zero until it is filled, so a
// module whose size and base cannot be read has 0 in both.
struct ModuleInfo {
    uint32_t processId;
    uint32_t moduleHandle;
    char path[260];
    uint32_t imageSize;
    uint32_t baseAddress;
};

// One running process.
struct ProcessEntry {
    uint32_t processId;
    char path[260];
};

// Both receive the caller's context and one record; they return false to stop
// the enumeration.
typedef bool (*ProcessSink)(void* context, const ProcessEntry& entry);
typedef bool (*ModuleCallback)(void* context, const ModuleInfo& module);

// At most this many process ids and module handles are taken from one list.
const size_t kMaxProcessListEntries = 4096;

// Resolves the back-end of this platform unless it already is; true when one
// is usable. A failed resolution is tried again at the next call. Every other
// operation expects it to have been called.
bool initProcessApi();

// Calls `sink` for every process whose path can be read. True when a
// back-end produced a list, even an empty one.
bool enumProcesses(ProcessSink sink, void* context);

// Calls `callback` for every module of the process, the main module first.
// True when the process could be opened and its module list obtained; false
// (and nothing called) otherwise.
bool enumModules(ModuleCallback callback, uint32_t processId, void* context);

// Path of the process's main module into `path` (260 bytes), which is emptied
// first.
bool processPathOf(uint32_t processId, char* path);

// The first module of the process whose image [base, base + size) holds
// `address`.
bool findModuleAt(uint32_t processId, uint32_t address, ModuleInfo& out);

// Turns the kernel-style paths reported for system modules into drive paths
// (see normalize_module_path.h), with this system's Windows folder. `out` has
// 260 bytes; false when the result does not fit (`out` is then empty).
bool normalizeModulePath(const char* in, char* out);

// Which back-end the operations use. `automatic` follows the platform family
// (process-status on the NT family, tool-help on the older one); tests force
// either one to exercise it on its own.
enum class ProcessBackEnd { automatic, processStatus, toolHelp };
void forceProcessBackEnd(ProcessBackEnd backEnd);
