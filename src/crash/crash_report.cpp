/*
 * Writes the fault's code, address, module, registers and both hex dumps into one fixed text with
 * CR LF line ends.
 */
#include "crash/crash_report.h"

#include <cstdio>

void formatCrashReport(const CrashFacts& facts, char (&out)[CRASH_REPORT_SIZE]) {
    // snprintf cuts an overlong report and still terminates it. %8.8X pads each value to eight
    // upper-case hex digits, so address 0x401000 prints as 00401000.
    std::snprintf(out, sizeof out,
                  "Exception %8.8X at address %8.8X in module %s\r\n"
                  "Registers: \r\n"
                  "EAX=%8.8X EBX=%8.8X ECX=%8.8X EDX=%8.8X\r\n"
                  "ESI=%8.8X EDI=%8.8X EBP=%8.8X ESP=%8.8X\r\n"
                  "EIP=%8.8X\r\n"
                  "Stack Data: %s\r\n"
                  "Code Data: %s\r\n",
                  static_cast<unsigned>(facts.code), static_cast<unsigned>(facts.address),
                  facts.moduleName, static_cast<unsigned>(facts.eax),
                  static_cast<unsigned>(facts.ebx), static_cast<unsigned>(facts.ecx),
                  static_cast<unsigned>(facts.edx), static_cast<unsigned>(facts.esi),
                  static_cast<unsigned>(facts.edi), static_cast<unsigned>(facts.ebp),
                  static_cast<unsigned>(facts.esp), static_cast<unsigned>(facts.eip),
                  facts.stackText, facts.codeText);
}
