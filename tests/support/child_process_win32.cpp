/*
 * Starts a program with the read end of an anonymous pipe as its standard input and NUL as its
 * output and error. The object keeps the write end, so a child that reads its input keeps waiting
 * until the destructor closes that end. The destructor then waits for the child to exit, or ends
 * it.
 */
#include "support/child_process_win32.h"

#include "process/process_api.h"

ChildProcess::ChildProcess(const std::string& program) {
    // These attributes are inheritable, so the pipe's read end and the NUL handle reach the child.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return;
    }
    // The write end must not be inherited. If the child held a copy, closing ours would not end
    // the pipe, and the child's read would never see the end of input.
    SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = readEnd;
    HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                 OPEN_EXISTING, 0, nullptr);
    startup.hStdOutput = nowhere;
    startup.hStdError = nowhere;
    started = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info) != FALSE;
    // The child has its own copies once CreateProcessA has run with inheritance on, so the
    // parent's copies go.
    CloseHandle(readEnd);
    CloseHandle(nowhere);
    // Listed once its path can be read.
    initProcessApi();
    char path[260];
    // Polls at most 100 times, 50 ms apart (about five seconds). If the path never becomes
    // readable, the constructor returns anyway.
    for (int i = 0; started && i < 100 && !processPathOf(info.dwProcessId, path); ++i) {
        Sleep(50);
    }
}

ChildProcess::~ChildProcess() {
    CloseHandle(writeEnd);
    if (started) {
        // Closing the write end above ends the child's input. It then gets 10 seconds to exit
        // before it is terminated with exit code 1.
        if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
        }
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
}

std::string systemProgram(const char* name) {
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    return std::string(system) + "\\" + name;
}
