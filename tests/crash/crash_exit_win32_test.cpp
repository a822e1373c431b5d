// Ending the program from the crash dialog, driven in another process as a
// user would: the test starts a program that faults, finds its crash dialog,
// reads the report and answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "resource_ids.h"
#include "support/own_windows_win32.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// Set by main from the first non-Google Test argument; when it is empty, the test fails at once.
std::string targetProgram;

enum class Answer { terminateButton, escape, closeBox, continueButton };

// mode is passed on the target's command line, and configKept says whether the sentinel must
// survive the run.
struct ExitCase {
    const char* mode;
    Answer answer;
    DWORD exitCode;
    bool configKept;
};

// Replaces everything after the last dot, so "fault_target.exe" becomes "fault_target.cfg". A path
// with no dot keeps its whole text and gains ".cfg".
std::string configOf(const std::string& program) {
    return program.substr(0, program.rfind('.')) + ".cfg";
}

// CREATE_ALWAYS truncates any earlier file, so each case starts from the sentinel alone.
void writeBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Posts rather than sends, so the test never blocks on the other process's dialog.
void answer(HWND dialog, Answer how) {
    switch (how) {
        case Answer::terminateButton:
            PostMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
            break;
        case Answer::escape: {
            HWND edit = GetDlgItem(dialog, IDC_CRASH_REPORT);
            PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
            // lParam 0xC0000000 sets the previous-state and transition bits, as a real key release
            // does.
            PostMessageA(edit, WM_KEYUP, VK_ESCAPE, 0xC0000000);
            break;
        }
        case Answer::closeBox:
            // The same command the caption's close box sends.
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Answer::continueButton:
            PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            break;
    }
}

TEST(CrashExitTest, EndingFromTheDialogExitsWithOneAndSavesNothing) {
    ASSERT_FALSE(targetProgram.empty()) << "the fault target's path is the first argument";
    // Every way of ending from the dialog must exit with 1 and leave the sentinel untouched.
    const ExitCase cases[] = {
        {"window", Answer::terminateButton, 1, true},
        {"dialog", Answer::terminateButton, 1, true},
        {"window", Answer::escape, 1, true},
        {"dialog", Answer::closeBox, 1, true},
        // Going on instead: the program ends normally and writes its file.
        {"window", Answer::continueButton, 0, false},
        {"dialog", Answer::continueButton, 0, false},
    };
    const std::string config = configOf(targetProgram);
    const std::string sentinel = "[General]\r\nsentinel=1\r\n";
    for (const ExitCase& test : cases) {
        // The answer is printed as its enum index; escape shows as 1.
        SCOPED_TRACE(std::string(test.mode) + " " + std::to_string(static_cast<int>(test.answer)));
        writeBytes(config, sentinel);
        std::string commandLine = "\"" + targetProgram + "\" " + test.mode;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        // CreateProcessA may write to the command-line buffer, so it gets the string's own
        // writable storage.
        ASSERT_TRUE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        HWND dialog = waitForProcessDialog(process.dwProcessId, IDC_CRASH_REPORT, 30000);
        EXPECT_NE(dialog, nullptr);
        // With no dialog the process is still awaited, and it is ended after the timeout.
        if (dialog != nullptr) {
            const std::string report = controlText(dialog, IDC_CRASH_REPORT);
            // A position of 0 from rfind at 0 means the report starts with that prefix.
            EXPECT_EQ(report.rfind("Exception C0000005 at address ", 0), 0u) << report;
            EXPECT_NE(report.find("in module fault_target.exe\r\n"), std::string::npos) << report;
            answer(dialog, test.answer);
        }
        // A target that hangs is ended with 99, which then fails the exit-code check.
        if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "the program did not end";
        }
        // The starting value of 99 also mismatches if GetExitCodeProcess fails.
        DWORD exitCode = 99;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        EXPECT_EQ(exitCode, test.exitCode);
        EXPECT_EQ(readFileBytes(config) == sentinel, test.configKept);
    }
    DeleteFileA(config.c_str());
}

}  // namespace

// InitGoogleTest removes its own flags first, so argv[1] is the first remaining argument.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        targetProgram = argv[1];
    }
    return RUN_ALL_TESTS();
}
