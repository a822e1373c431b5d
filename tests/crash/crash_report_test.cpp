/*
 * Checks the text formatCrashReport builds from CrashFacts into a buffer of CRASH_REPORT_SIZE. One
 * test pins the whole layout: the exception line, the registers, the stack and code data, each
 * line ending in CRLF. The others cover an unknown module with empty memory texts, a module name
 * full of percent signs that must come out as written, and a name long enough that the report is
 * cut at the buffer's end.
 */
#include "crash/crash_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// EIP equals the fault address, as it does for a fault in the faulting code itself. The stack
// text's leading spaces show that the report copies the text as it stands after "Stack Data: ".
CrashFacts sampleFacts() {
    CrashFacts facts = {};
    facts.code = 0xC0000005;
    facts.address = 0x00401A2B;
    facts.moduleName = "app.exe";
    facts.eax = 0;
    facts.ebx = 0x0012F6A8;
    facts.ecx = 0x7C80A1B2;
    facts.edx = 1;
    facts.esi = 0;
    facts.edi = 0x0012F8D4;
    facts.ebp = 0x0012F6C0;
    facts.esp = 0x0012F690;
    facts.eip = 0x00401A2B;
    facts.stackText = "  01 02 03 04   05";
    facts.codeText = "8B 00";
    return facts;
}

// Registers are eight upper-case hex digits with zero padding, so EDX=1 prints as 00000001, and
// "Registers: " keeps its trailing space.
TEST(CrashReportTest, TheExactText) {
    char report[CRASH_REPORT_SIZE];
    formatCrashReport(sampleFacts(), report);
    EXPECT_STREQ(report,
                 "Exception C0000005 at address 00401A2B in module app.exe\r\n"
                 "Registers: \r\n"
                 "EAX=00000000 EBX=0012F6A8 ECX=7C80A1B2 EDX=00000001\r\n"
                 "ESI=00000000 EDI=0012F8D4 EBP=0012F6C0 ESP=0012F690\r\n"
                 "EIP=00401A2B\r\n"
                 "Stack Data:   01 02 03 04   05\r\n"
                 "Code Data: 8B 00\r\n");
}

TEST(CrashReportTest, EmptyMemoryTextsAndUnknownModule) {
    CrashFacts facts = sampleFacts();
    facts.moduleName = UNKNOWN_MODULE_NAME;
    facts.stackText = "";
    facts.codeText = "";
    char report[CRASH_REPORT_SIZE];
    formatCrashReport(facts, report);
    const std::string text = report;
    EXPECT_NE(text.find("in module {Unknown}\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nStack Data: \r\nCode Data: \r\n"), std::string::npos);
}

// The module name is only ever copied, so "%s%n%x" shows literally. A 5000-character name fills
// the buffer, and the report's length is then CRASH_REPORT_SIZE - 1 plus its terminator.
TEST(CrashReportTest, LongTextsAreCutToTheBufferAndNeverFormatted) {
    const std::string longName(5000, 'm');
    CrashFacts facts = sampleFacts();
    facts.moduleName = "%s%n%x";
    char report[CRASH_REPORT_SIZE];
    formatCrashReport(facts, report);
    EXPECT_NE(std::string(report).find("in module %s%n%x\r\n"), std::string::npos);
    // longName is declared at the top, so the pointer stays valid through the second call.
    facts.moduleName = longName.c_str();
    formatCrashReport(facts, report);
    EXPECT_EQ(std::string(report).size(), CRASH_REPORT_SIZE - 1);
}

}  // namespace
