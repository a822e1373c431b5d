#pragma once

#include <cstddef>
#include <cstdint>

// The text the crash dialog shows and copies, CR LF line ends.
constexpr size_t CRASH_REPORT_SIZE = 2048;

// Shown when no module of the process holds the faulting address.
constexpr const char UNKNOWN_MODULE_NAME[] = "{Unknown}";

// What the report says about one fault. The texts are never null; an empty
// stack or code text stands for memory that could not be read.
struct CrashFacts {
    uint32_t code;
    uint32_t address;
    const char* moduleName;
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp, esp, eip;
    const char* stackText;
    const char* codeText;
};

// Fills `out` with the report of `facts`, cut to CRASH_REPORT_SIZE - 1
// characters.
void formatCrashReport(const CrashFacts& facts, char (&out)[CRASH_REPORT_SIZE]);
