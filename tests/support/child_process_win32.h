#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A child that waits for its standard input, so it runs until the test ends
// the object (which closes the pipe). The constructor returns once the
// process's path can be read, so process lists show it.
class ChildProcess {
public:
    // `program` is a full path; the command line is that path quoted.
    explicit ChildProcess(const std::string& program);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool isStarted() const { return started; }
    uint32_t id() const { return info.dwProcessId; }

private:
    bool started = false;
    HANDLE writeEnd = nullptr;
    PROCESS_INFORMATION info{};
};

// The full path of a program in the system folder.
std::string systemProgram(const char* name);
