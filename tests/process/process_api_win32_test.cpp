// Process and module enumeration against the real system, with each back-end
// forced on its own: the test process itself, a child it starts and ends, and
// a process id that names nothing.
#include "process/process_api.h"

#include "process/normalize_module_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// Builds the string from the length GetModuleFileNameA returns, so nothing past the copied
// characters is taken; a failed call returns 0 and gives an empty string, which then matches no
// listed path.
std::string modulePath(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    return std::string(path, length);
}

// Paths from the back-ends and from GetModuleFileNameA can differ in letter case, so every path
// check in these tests goes through this case-insensitive comparison.
bool samePath(const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// Keeps what follows the last backslash or forward slash, or the whole string when there is
// neither; "C:\Windows\system32\cmd.exe" gives "cmd.exe". This is the form the tool-help back-end
// lists.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Module records hold addresses as 32-bit values, so pointers are cut to 32 bits before they are
// compared with baseAddress or moduleHandle.
uint32_t addressOf(const void* pointer) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Collects every record into the vector passed as context; the callback returns true so the
// listing goes on to the end. The optional result keeps enumModules's own answer, which lets a
// caller tell a failed listing from an empty one.
std::vector<ModuleInfo> modulesOf(uint32_t processId, bool* result = nullptr) {
    std::vector<ModuleInfo> modules;
    const bool listed = enumModules(
        [](void* context, const ModuleInfo& module) {
            static_cast<std::vector<ModuleInfo>*>(context)->push_back(module);
            return true;
        },
        processId, &modules);
    if (result != nullptr) {
        *result = listed;
    }
    return modules;
}

// Same collecting pattern for the process list; a failed listing is recorded as a test failure
// here instead of being handed back.
std::vector<ProcessEntry> processes() {
    std::vector<ProcessEntry> entries;
    EXPECT_TRUE(enumProcesses(
        [](void* context, const ProcessEntry& entry) {
            static_cast<std::vector<ProcessEntry>*>(context)->push_back(entry);
            return true;
        },
        &entries));
    return entries;
}

// Returns a pointer into entries, good only while that vector lives and is not changed; nullptr
// when no entry has the id.
const ProcessEntry* findProcess(const std::vector<ProcessEntry>& entries, uint32_t processId) {
    for (const ProcessEntry& entry : entries) {
        if (entry.processId == processId) {
            return &entry;
        }
    }
    return nullptr;
}

// The first module whose path equals the given one, ignoring case, or nullptr.
const ModuleInfo* findModule(const std::vector<ModuleInfo>& modules, const std::string& path) {
    for (const ModuleInfo& module : modules) {
        if (samePath(module.path, path)) {
            return &module;
        }
    }
    return nullptr;
}

// A function of the test program itself, for an address inside its image.
__attribute__((noinline)) int ownFunction(int x) {
    return x * 3 + 1;
}

// An id no process has: ids are multiples of four and this one is far above
// any the system hands out.
const uint32_t kNoSuchProcess = 0xFFFFFF00u;

// Runs each test once per back-end: SetUp forces the back-end before initProcessApi, so
// initialization sees the forced choice, and TearDown puts back automatic so tests outside this
// suite get the platform's own pick.
class ProcessApiTest : public testing::TestWithParam<ProcessBackEnd> {
protected:
    void SetUp() override {
        forceProcessBackEnd(GetParam());
        ASSERT_TRUE(initProcessApi());
    }
    void TearDown() override { forceProcessBackEnd(ProcessBackEnd::automatic); }

    // What the process list holds as a process's path: the full path from the
    // process-status functions, the file name alone from tool-help.
    std::string listedPath(const std::string& fullPath) const {
        return GetParam() == ProcessBackEnd::toolHelp ? fileNameOf(fullPath) : fullPath;
    }
};

// The first record must be the program itself, with both its handle and its base equal to
// GetModuleHandleA(nullptr); kernel32 is looked up by the full path the system gives for its
// handle, so the back-end's module paths must be full paths.
TEST_P(ProcessApiTest, OwnProcessListsItsProgramFirstAndKernel32) {
    bool listed = false;
    const std::vector<ModuleInfo> modules = modulesOf(GetCurrentProcessId(), &listed);
    EXPECT_TRUE(listed);
    ASSERT_FALSE(modules.empty());

    const std::string program = modulePath(nullptr);
    EXPECT_TRUE(samePath(modules[0].path, program)) << modules[0].path;
    EXPECT_EQ(modules[0].moduleHandle, addressOf(GetModuleHandleA(nullptr)));
    EXPECT_EQ(modules[0].baseAddress, addressOf(GetModuleHandleA(nullptr)));
    EXPECT_GT(modules[0].imageSize, 0u);

    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const ModuleInfo* kernelModule = findModule(modules, modulePath(kernel));
    ASSERT_NE(kernelModule, nullptr);
    EXPECT_EQ(kernelModule->baseAddress, addressOf(kernel));
    EXPECT_GT(kernelModule->imageSize, 0u);
    // Every record has to carry the id it was listed for.
    for (const ModuleInfo& module : modules) {
        EXPECT_EQ(module.processId, GetCurrentProcessId());
    }
}

TEST_P(ProcessApiTest, OwnProcessIsInTheProcessList) {
    const std::vector<ProcessEntry> entries = processes();
    // The test process must be in the list, and processPathOf must give the same path the list
    // shows for it.
    const ProcessEntry* own = findProcess(entries, GetCurrentProcessId());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(samePath(own->path, listedPath(modulePath(nullptr)))) << own->path;

    // The buffer starts with other text so the check shows processPathOf writes the whole result.
    char path[260] = "garbage";
    EXPECT_TRUE(processPathOf(GetCurrentProcessId(), path));
    EXPECT_TRUE(samePath(path, listedPath(modulePath(nullptr)))) << path;
}

TEST_P(ProcessApiTest, FindModuleAtNamesTheModuleOfAnAddress) {
    const uint32_t self = GetCurrentProcessId();
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    // GetTickCount's address lies inside kernel32's image, so findModuleAt must name kernel32 for
    // it.
    const void* kernelFunction =
        reinterpret_cast<const void*>(GetProcAddress(kernel, "GetTickCount"));
    ASSERT_NE(kernelFunction, nullptr);

    ModuleInfo found{};
    ASSERT_TRUE(findModuleAt(self, addressOf(kernelFunction), found));
    EXPECT_TRUE(samePath(found.path, modulePath(kernel))) << found.path;
    EXPECT_EQ(found.processId, self);

    // ownFunction lies inside the test program's image, so this lookup must return the program's
    // record.
    ASSERT_TRUE(findModuleAt(self, addressOf(reinterpret_cast<const void*>(&ownFunction)), found));
    EXPECT_TRUE(samePath(found.path, modulePath(nullptr))) << found.path;

    // The range is half-open: its last byte is inside, base + size is not.
    const ModuleInfo program = found;
    ASSERT_TRUE(findModuleAt(self, program.baseAddress, found));
    EXPECT_EQ(found.baseAddress, program.baseAddress);
    ASSERT_TRUE(findModuleAt(self, program.baseAddress + program.imageSize - 1, found));
    EXPECT_EQ(found.baseAddress, program.baseAddress);
    ModuleInfo after{};
    // The byte just past the image may belong to another module or to none; only when something is
    // found must it be a different module.
    if (findModuleAt(self, program.baseAddress + program.imageSize, after)) {
        EXPECT_NE(after.baseAddress, program.baseAddress);
    }
}

// The crash report's "{Unknown}" case: memory that belongs to no image.
TEST_P(ProcessApiTest, AnAddressInNoModuleIsNotFound) {
    // A fresh VirtualAlloc page belongs to no image, and address 0 is inside none either.
    void* heapPage = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(heapPage, nullptr);
    ModuleInfo found{};
    // A preset id shows whether a failed lookup touched the output.
    found.processId = 12345;
    EXPECT_FALSE(findModuleAt(GetCurrentProcessId(), addressOf(heapPage), found));
    EXPECT_FALSE(findModuleAt(GetCurrentProcessId(), 0, found));
    // The output is left alone when nothing was found.
    EXPECT_EQ(found.processId, 12345u);
    // Releases the whole reservation; size must be 0 with MEM_RELEASE.
    VirtualFree(heapPage, 0, MEM_RELEASE);
}

// A callback that returns false ends the listing after its first record, and stopping early still
// counts as success, so both calls must return true with exactly one call made.
TEST_P(ProcessApiTest, ACallbackThatStopsGetsOneRecordAndTheListStillSucceeds) {
    int calls = 0;
    EXPECT_TRUE(enumModules(
        [](void* context, const ModuleInfo&) {
            ++*static_cast<int*>(context);
            return false;
        },
        GetCurrentProcessId(), &calls));
    EXPECT_EQ(calls, 1);

    calls = 0;
    EXPECT_TRUE(enumProcesses(
        [](void* context, const ProcessEntry&) {
            ++*static_cast<int*>(context);
            return false;
        },
        &calls));
    EXPECT_EQ(calls, 1);
}

// For an id that names nothing: the module listing fails without calling the callback,
// processPathOf fails and leaves an empty string, findModuleAt fails and the process list has no
// such entry.
TEST_P(ProcessApiTest, AProcessThatDoesNotExistGivesNothing) {
    int calls = 0;
    EXPECT_FALSE(enumModules(
        [](void* context, const ModuleInfo&) {
            ++*static_cast<int*>(context);
            return true;
        },
        kNoSuchProcess, &calls));
    EXPECT_EQ(calls, 0);

    char path[260] = "garbage";
    EXPECT_FALSE(processPathOf(kNoSuchProcess, path));
    EXPECT_STREQ(path, "");
    ModuleInfo found{};
    EXPECT_FALSE(findModuleAt(kNoSuchProcess, addressOf(GetModuleHandleA("kernel32.dll")), found));
    EXPECT_EQ(findProcess(processes(), kNoSuchProcess), nullptr);
}

// A child that waits for its standard input, so it stays alive until the
// test closes the pipe or ends it.
class ChildProcess {
public:
    ChildProcess() {
        // The pipe handles and the NUL handle are made inheritable through this so they can become
        // the child's standard handles.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
            // On failure started stays false and isStarted reports it; no process is created.
            return;
        }
        // Only the read end may reach the child; if the child also held the write end, closing the
        // test's copy would not end its input and it would not exit.
        SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);
        char system[MAX_PATH];
        GetSystemDirectoryA(system, MAX_PATH);
        // The full path of cmd.exe in the system folder, which the tests expect as the child's
        // first module and listed path.
        program = std::string(system) + "\\cmd.exe";
        // The command line is passed as a writable buffer because CreateProcessA's parameter is
        // not const; the program name is quoted in case the path holds spaces.
        std::string commandLine = "\"" + program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = readEnd;
        // Its banner and prompt go nowhere.
        HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     &inherit, OPEN_EXISTING, 0, nullptr);
        startup.hStdOutput = nowhere;
        startup.hStdError = nowhere;
        // Handle inheritance is on so the pipe's read end and NUL reach the child as its standard
        // handles; CREATE_NO_WINDOW keeps it from opening a console window.
        if (CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
            started = true;
        }
        // The child holds its own copies by now, so the parent's copies are closed; the same lines
        // release them when creation failed.
        CloseHandle(readEnd);
        CloseHandle(nowhere);
    }
    // end() runs first so the child is gone before its handles are closed; the handles are closed
    // only when CreateProcessA filled info.
    ~ChildProcess() {
        end();
        if (started) {
            CloseHandle(info.hProcess);
            CloseHandle(info.hThread);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool isStarted() const { return started; }
    uint32_t id() const { return info.dwProcessId; }
    const std::string& path() const { return program; }
    // Ends it and waits until it is gone; the handle stays open, as a
    // process that has just ended still has one.
    void end() {
        // Closing the write end gives the child end of input; writeEnd is set to null so a second
        // call, as from the destructor after an explicit end(), does not close it again.
        if (writeEnd != nullptr) {
            CloseHandle(writeEnd);
            writeEnd = nullptr;
        }
        // Waits up to 10 seconds for the child to exit on its own, then ends it by force and waits
        // again; waiting on a process that already ended returns at once.
        if (started && WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0) {
            TerminateProcess(info.hProcess, 1);
            WaitForSingleObject(info.hProcess, 10000);
        }
    }

private:
    bool started = false;
    HANDLE writeEnd = nullptr;
    PROCESS_INFORMATION info{};
    std::string program;
};

// The child's modules, path and list entry must all show while it runs; once it has ended, with
// its handle still open here, every call must report it as gone.
TEST_P(ProcessApiTest, AChildIsListedWhileItRunsAndGoneOnceItEnded) {
    ChildProcess child;
    ASSERT_TRUE(child.isStarted());

    // Its modules are there once its loader has run; wait for kernel32.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    std::vector<ModuleInfo> modules;
    // Up to 100 tries 50 ms apart, about 5 seconds, because a just-started child may not have
    // loaded kernel32 yet; after the loop the checks below run on the last listing taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        modules = modulesOf(child.id());
        if (findModule(modules, modulePath(kernel)) != nullptr) {
            break;
        }
        Sleep(50);
    }
    ASSERT_FALSE(modules.empty());
    // The first module must be the child's program, by full path.
    EXPECT_TRUE(samePath(modules[0].path, child.path())) << modules[0].path;
    EXPECT_NE(findModule(modules, modulePath(kernel)), nullptr);
    for (const ModuleInfo& module : modules) {
        EXPECT_EQ(module.processId, child.id());
    }

    char path[260];
    EXPECT_TRUE(processPathOf(child.id(), path));
    EXPECT_TRUE(samePath(path, listedPath(child.path()))) << path;
    const std::vector<ProcessEntry> running = processes();
    const ProcessEntry* listed = findProcess(running, child.id());
    ASSERT_NE(listed, nullptr);
    EXPECT_TRUE(samePath(listed->path, listedPath(child.path()))) << listed->path;

    // end() keeps the process handle open, so the back-ends must report an ended process as gone
    // even while a handle to it exists.
    child.end();
    bool listedAfterEnd = true;
    EXPECT_TRUE(modulesOf(child.id(), &listedAfterEnd).empty());
    // The listing itself must fail, not just come back empty.
    EXPECT_FALSE(listedAfterEnd);
    EXPECT_FALSE(processPathOf(child.id(), path));
    EXPECT_STREQ(path, "");
    EXPECT_EQ(findProcess(processes(), child.id()), nullptr);
}

// Names each instance after its back-end so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(EachBackEnd, ProcessApiTest,
                         testing::Values(ProcessBackEnd::processStatus, ProcessBackEnd::toolHelp),
                         [](const testing::TestParamInfo<ProcessBackEnd>& info) {
                             return std::string(info.param == ProcessBackEnd::toolHelp
                                                    ? "ToolHelp"
                                                    : "ProcessStatus");
                         });

// Without forcing, the platform family picks the back-end: this is the NT
// family, where only the process-status functions give full paths.
TEST(ProcessApiAutomaticTest, TheNtFamilyUsesTheProcessStatusFunctions) {
    // Set here as well as in TearDown so this test does not depend on which test ran before it;
    // initProcessApi must run again to pick again.
    forceProcessBackEnd(ProcessBackEnd::automatic);
    ASSERT_TRUE(initProcessApi());
    char path[260];
    ASSERT_TRUE(processPathOf(GetCurrentProcessId(), path));
    // Only a full path matches here; tool-help would give the file name alone, so this shows the
    // process-status functions were picked.
    EXPECT_TRUE(samePath(path, modulePath(nullptr))) << path;
}

TEST(ProcessApiAutomaticTest, NormalizeUsesThisSystemsWindowsFolder) {
    char windows[MAX_PATH];
    // Needs at least the drive letter, the colon and more, since the rooted-path case below takes
    // the first two characters as the drive.
    const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
    ASSERT_GT(length, 2u);
    char out[260];
    ASSERT_TRUE(normalizeModulePath("\\SystemRoot\\System32\\smss.exe", out));
    // \SystemRoot is replaced by this system's Windows folder.
    EXPECT_EQ(std::string(out), std::string(windows) + "\\System32\\smss.exe");
    ASSERT_TRUE(normalizeModulePath("\\Device\\x", out));
    // A rooted path gets the first two characters of the Windows folder, its drive and colon.
    EXPECT_EQ(std::string(out), std::string(windows, 2) + "\\Device\\x");
}

// Under a double-byte code page '\' can be a character's second byte; such a
// byte never starts a \SystemRoot match.
TEST(ProcessApiAutomaticTest, SystemRootIsMatchedOnlyAtWholeCharacters) {
    // The byte check below is only meaningful when the ANSI code page is 950; on any other page
    // the test is skipped.
    if (GetACP() != 950) {
        GTEST_SKIP() << "needs code page 950";
    }
    // 0xA5 0x5C is one character in code page 950.
    const char in[] = "\xA5\\systemroot\\a.dll";
    char out[260];
    ASSERT_TRUE(normalizeModulePathWith(in, "C:\\Windows", out, sizeof out));
    // The input comes back unchanged: the backslash inside the double-byte character did not start
    // a match.
    EXPECT_STREQ(out, in);
}

}  // namespace
