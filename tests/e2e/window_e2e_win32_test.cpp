// The Windows program driven from outside as a user drives it: started on a
// folder, read back through its window (list rows, status bar, title),
// commanded with messages and with real keys through the X server, and
// closed. Each test runs its own copy of the program in a folder of its own,
// so the configuration file it writes beside itself is the test's.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ansi_from_utf8.h"
#include "support/own_windows_win32.h"
#include "support/temp_dir.h"

namespace {

std::string programPath;

constexpr UINT MSG_RELOAD_ALL = WM_USER + 0x15;
constexpr int kStatusBarId = 257;
constexpr int kListId = 259;
constexpr int kColumnMd5 = 1;
constexpr int kColumnFullPath = 4;
constexpr UINT kRefresh = 40004;
constexpr UINT kShowGridLines = 40005;
constexpr UINT kStop = 40041;
constexpr DWORD kWait = 30000;

bool waitFor(const std::function<bool()>& done, DWORD timeoutMs = kWait) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK findMain(HWND window, LPARAM context) {
    WindowSearch& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner == search.processId && std::strcmp(className, "Crumblewick") == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder itself, without the separator path("") ends with.
std::string folderOf(const TempDir& dir) {
    std::string path = dir.path("");
    while (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    return path;
}

// One running copy of the program and a window into its memory.
class Program {
public:
    explicit Program(TempDir& home) : home(home) {
        exe = home.path("crumblewick.exe");
        if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
            CopyFileA(programPath.c_str(), exe.c_str(), FALSE);
        }
    }
    ~Program() {
        if (process != nullptr) {
            if (owned && WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process, 99);
                WaitForSingleObject(process, 5000);
            }
            if (memory != nullptr) {
                VirtualFreeEx(process, memory, 0, MEM_RELEASE);
            }
            CloseHandle(process);
        }
    }

    // Takes the running program that shows `main`.
    bool attach(HWND main) {
        owned = false;
        window = main;
        GetWindowThreadProcessId(main, &processId);
        process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
        if (process == nullptr) {
            return false;
        }
        return mapWindow();
    }

    // Starts the program with `arguments` in `folder` and waits for its
    // window; false when it does not show one.
    bool start(const std::string& arguments, const std::string& folder = "") {
        process = launch(arguments, folder, processId);
        if (process == nullptr) {
            return false;
        }
        WindowSearch search = {processId, nullptr};
        waitFor([&] {
            search.found = nullptr;
            EnumWindows(findMain, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr && IsWindowVisible(search.found);
        });
        window = search.found;
        if (window == nullptr) {
            return false;
        }
        return mapWindow();
    }
    bool mapWindow() {
        list = GetDlgItem(window, kListId);
        statusBar = GetDlgItem(window, kStatusBarId);
        memory = static_cast<char*>(
            VirtualAllocEx(process, nullptr, kMemorySize, MEM_COMMIT, PAGE_READWRITE));
        return list != nullptr && statusBar != nullptr && memory != nullptr;
    }

    // Another instance on the same copy; its exit code, or -1.
    int runOther(const std::string& arguments, const std::string& folder) {
        DWORD id = 0;
        HANDLE other = launch(arguments, folder, id);
        if (other == nullptr) {
            return -1;
        }
        DWORD code = 259;
        if (WaitForSingleObject(other, kWait) == WAIT_OBJECT_0) {
            GetExitCodeProcess(other, &code);
        } else {
            TerminateProcess(other, 98);
        }
        CloseHandle(other);
        return static_cast<int>(code);
    }

    // Waits for the load the action starts: the status bar's first part is
    // marked first, and the load is over when the counts replace the mark
    // and the list is enabled again.
    bool load(const std::function<void()>& action) {
        setStatus("-");
        action();
        return waitFor([&] { return loaded(); });
    }
    bool loaded() {
        const std::string text = status(0);
        return !text.empty() && text[0] >= '0' && text[0] <= '9' && IsWindowEnabled(list);
    }
    bool startLoaded(const std::string& arguments, const std::string& folder = "") {
        if (!start(arguments, folder)) {
            return false;
        }
        // The status bar is empty until the start-up load shows its counts.
        return waitFor([&] { return loaded(); });
    }

    // Closes the window; the exit code, or -1 when it did not end.
    int close() {
        PostMessageA(window, WM_CLOSE, 0, 0);
        return exitCode();
    }
    int exitCode(DWORD timeoutMs = kWait) {
        DWORD code = 259;
        if (WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
            return -1;
        }
        GetExitCodeProcess(process, &code);
        return static_cast<int>(code);
    }

    int rows() { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    std::string cell(int row, int column) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = column;
        item.pszText = memory + kTextOffset;
        item.cchTextMax = kTextSize;
        if (!put(&item, sizeof item, 0)) {
            return "?";
        }
        SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(memory));
        return text();
    }
    // The row whose cell in `column` is `value`, or -1.
    int rowWith(int column, const std::string& value) {
        for (int row = 0; row < rows(); ++row) {
            if (cell(row, column) == value) {
                return row;
            }
        }
        return -1;
    }
    std::string status(int part) {
        const char nothing = '\0';
        put(&nothing, 1, kTextOffset);
        SendMessageA(statusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(memory + kTextOffset));
        return text();
    }
    void setStatus(const char* value) {
        put(value, std::strlen(value) + 1, kTextOffset);
        SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(memory + kTextOffset));
    }
    std::string title() {
        char text[64] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    std::string configText() { return readText(home.path("crumblewick.cfg")); }

    // Has the program's own process write its menu bar to `outPath` (see
    // menu_reader_win32.cpp): the reader library is loaded there by a thread
    // started in it, and its export run by another.
    bool writeMenuTexts(const std::string& outPath) {
        char self[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string library = self;
        library = library.substr(0, library.find_last_of("\\/") + 1) + "menu_reader.dll";
        HMODULE local = LoadLibraryA(library.c_str());
        FARPROC localEntry = local != nullptr ? GetProcAddress(local, "writeMenuTexts@4") : nullptr;
        if (localEntry == nullptr) {
            localEntry = local != nullptr ? GetProcAddress(local, "writeMenuTexts") : nullptr;
        }
        if (localEntry == nullptr || !put(library.c_str(), library.size() + 1, kTextOffset)) {
            return false;
        }
        // kernel32 lies at the same address in every process.
        FARPROC loadLibrary = GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA");
        const DWORD remote = runRemote(reinterpret_cast<uintptr_t>(loadLibrary));
        if (remote == 0 || remote == kNoExit ||
            !put(outPath.c_str(), outPath.size() + 1, kTextOffset)) {
            return false;
        }
        const uintptr_t offset =
            reinterpret_cast<uintptr_t>(localEntry) - reinterpret_cast<uintptr_t>(local);
        return runRemote(remote + offset) == 0;
    }
    bool busy() { return !IsWindowEnabled(list); }

    HANDLE process = nullptr;
    DWORD processId = 0;
    HWND window = nullptr;
    HWND list = nullptr;
    HWND statusBar = nullptr;
    std::string exe;

private:
    static constexpr size_t kMemorySize = 16384;
    static constexpr size_t kTextOffset = 1024;
    static constexpr int kTextSize = 8192;

    HANDLE launch(const std::string& arguments, const std::string& folder, DWORD& id) {
        std::string commandLine = "\"" + exe + "\" " + arguments;
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info = {};
        if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                            folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
            return nullptr;
        }
        CloseHandle(info.hThread);
        id = info.dwProcessId;
        return info.hProcess;
    }
    static constexpr DWORD kNoExit = 0xFFFFFFFF;
    // Runs the function at `start` in the program on a new thread with the
    // text at kTextOffset as its argument; the thread's exit code, or kNoExit.
    DWORD runRemote(uintptr_t start) {
        HANDLE thread =
            CreateRemoteThread(process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(start),
                               memory + kTextOffset, 0, nullptr);
        if (thread == nullptr) {
            return kNoExit;
        }
        DWORD code = kNoExit;
        if (WaitForSingleObject(thread, kWait) != WAIT_OBJECT_0 ||
            !GetExitCodeThread(thread, &code)) {
            code = kNoExit;
        }
        CloseHandle(thread);
        return code;
    }
    bool put(const void* data, size_t size, size_t offset) {
        SIZE_T written = 0;
        return WriteProcessMemory(process, memory + offset, data, size, &written) &&
               written == size;
    }
    std::string text() {
        char buffer[kTextSize + 1] = {};
        SIZE_T read = 0;
        ReadProcessMemory(process, memory + kTextOffset, buffer, kTextSize, &read);
        return buffer;
    }

    TempDir& home;
    char* memory = nullptr;
    bool owned = true;  // ended with the object unless it ended by itself
};

class WindowTest : public ::testing::Test {
protected:
    TempDir home;
    TempDir files;
};

TEST_F(WindowTest, OpensItsWindowAndEndsWithZeroWhenClosed) {
    Program program(home);
    ASSERT_TRUE(program.start(""));
    EXPECT_EQ(program.title(), "Crumblewick");
    EXPECT_EQ(program.close(), 0);
}

TEST_F(WindowTest, ListsTheFolderRefreshesAndTakesAHandOff) {
    const std::string a = files.writeFile("a.txt", "abc");
    files.writeFile("b.txt", "abc");
    const std::string c = files.writeFile("c.txt", "hello");
    Program program(home);
    ASSERT_TRUE(program.startLoaded("/nosaveload /folder \"" + folderOf(files) + "\""));
    ASSERT_EQ(program.rows(), 3);
    // Sorted by name; identical files share their digests.
    EXPECT_EQ(program.cell(0, 0), "a.txt");
    EXPECT_EQ(program.cell(0, kColumnMd5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(program.cell(1, kColumnMd5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(program.cell(2, kColumnMd5), "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(program.status(0).find(ansiFromUtf8("3 檔案")), 0u) << program.status(0);

    // F5 hashes every file again.
    files.writeFile("c.txt", "abc");
    ASSERT_TRUE(program.load([&] { PostMessageA(program.window, WM_COMMAND, kRefresh, 0); }));
    EXPECT_EQ(program.cell(program.rowWith(4, c), kColumnMd5), "900150983cd24fb0d6963f7d28e17f72");

    // A second instance hands over a path relative to its own folder and
    // ends; the incremental load that follows keeps the old digests.
    files.writeFile("a.txt", "changed");
    const std::string d = files.writeFile("d.txt", "hello");
    ASSERT_TRUE(
        program.load([&] { EXPECT_EQ(program.runOther("/file d.txt", folderOf(files)), 0); }));
    ASSERT_EQ(program.rows(), 4);
    EXPECT_EQ(program.cell(program.rowWith(kColumnFullPath, d), kColumnMd5),
              "5d41402abc4b2a76b9719d911017c592");
    EXPECT_EQ(program.cell(program.rowWith(kColumnFullPath, a), kColumnMd5),
              "900150983cd24fb0d6963f7d28e17f72");

    // A minimized window takes a hand-off and stays minimized.
    ShowWindow(program.window, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(program.window));
    const std::string e = files.writeFile("e.txt", "e");
    ASSERT_TRUE(program.load([&] { EXPECT_EQ(program.runOther("/file \"" + e + "\"", ""), 0); }));
    EXPECT_EQ(program.rows(), 5);
    EXPECT_TRUE(IsIconic(program.window));
    EXPECT_EQ(program.close(), 0);
}

TEST_F(WindowTest, SettingsAreSavedOnCloseAndAppliedAtTheNextStart) {
    {
        Program program(home);
        ASSERT_TRUE(program.startLoaded(""));
        EXPECT_EQ(SendMessageA(program.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES,
                  0);
        SendMessageA(program.window, WM_COMMAND, kShowGridLines, 0);
        SetWindowPos(program.window, nullptr, 60, 70, 500, 400, SWP_NOZORDER);
        ASSERT_EQ(program.close(), 0);
        const std::string config = program.configText();
        EXPECT_NE(config.find("ShowGridLines=1"), std::string::npos) << config;
        EXPECT_NE(config.find("WinPos="), std::string::npos) << config;
    }
    {
        Program program(home);
        ASSERT_TRUE(program.startLoaded(""));
        EXPECT_NE(SendMessageA(program.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES,
                  0);
        RECT place;
        GetWindowRect(program.window, &place);
        EXPECT_EQ(place.left, 60);
        EXPECT_EQ(place.top, 70);
        EXPECT_EQ(place.right - place.left, 500);
        ShowWindow(program.window, SW_MAXIMIZE);
        ASSERT_EQ(program.close(), 0);
    }
    {
        Program program(home);
        ASSERT_TRUE(program.start(""));
        EXPECT_TRUE(IsZoomed(program.window));
        ASSERT_EQ(program.close(), 0);
    }
}

// The configuration's placement block: the platform's record of 44 bytes with
// a normal show state and the given rectangle, as hex pairs.
std::string placementBlock(const RECT& normal) {
    const int32_t fields[11] = {
        44, 0, SW_SHOWNORMAL, 0, 0, 0, 0, normal.left, normal.top, normal.right, normal.bottom};
    std::string text;
    char pair[4];
    for (int32_t field : fields) {
        for (int shift = 0; shift < 32; shift += 8) {
            std::snprintf(pair, sizeof pair, "%02X",
                          (static_cast<uint32_t>(field) >> shift) & 0xFF);
            text += (text.empty() ? "" : " ") + std::string(pair);
        }
    }
    return text;
}

// A saved placement on the screen is applied; one off every screen (saved on
// a screen since gone) is not, and the window opens where the system puts
// it, on the screen.
TEST_F(WindowTest, ASavedPlacementIsAppliedOnlyWhenItIsOnTheScreen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const struct {
        const char* name;
        RECT saved;
        bool applied;
    } cases[] = {
        {"on the screen", {60, 70, 560, 470}, true},
        {"right of it", {width + 100, 70, width + 600, 470}, false},
        {"below it", {60, height + 100, 560, height + 500}, false},
        {"left of it", {-900, 70, -400, 470}, false},
        {"above it", {60, -900, 560, -500}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseHome;
        caseHome.writeFile("crumblewick.cfg",
                           "[General]\r\nWinPos=" + placementBlock(c.saved) + "\r\n");
        Program program(caseHome);
        ASSERT_TRUE(program.start(""));
        RECT place;
        GetWindowRect(program.window, &place);
        if (c.applied) {
            EXPECT_EQ(place.left, c.saved.left);
            EXPECT_EQ(place.top, c.saved.top);
            EXPECT_EQ(place.right, c.saved.right);
            EXPECT_EQ(place.bottom, c.saved.bottom);
        } else {
            EXPECT_NE(place.left, c.saved.left);
            EXPECT_TRUE(IsWindowVisible(program.window));
            // Its caption, where it is moved from, lies on the screen.
            EXPECT_GE(place.top, 0);
            EXPECT_LT(place.top + 20, height);
            EXPECT_GT(place.right, 20);
            EXPECT_LT(place.left + 20, width);
        }
        EXPECT_EQ(program.close(), 0);
    }
}

// /nosaveload neither reads nor writes the configuration; a report.html the
// user keeps beside the program outlives a run that wrote none.
TEST_F(WindowTest, NoSaveLoadLeavesTheConfigurationAndTheUsersFilesAlone) {
    Program program(home);
    const std::string config = "[General]\r\nShowGridLines=1\r\n";
    home.writeFile("crumblewick.cfg", config);
    const std::string report = home.writeFile("report.html", "mine");
    ASSERT_TRUE(program.startLoaded("/nosaveload"));
    EXPECT_EQ(SendMessageA(program.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_GRIDLINES, 0);
    ASSERT_EQ(program.close(), 0);
    EXPECT_EQ(readText(home.path("crumblewick.cfg")), config);
    EXPECT_EQ(readText(report), "mine");
}

// Escape and the Stop command ask once; No goes on, Yes stops; the window
// cannot be closed while it loads, and can be afterwards.
TEST_F(WindowTest, StopQuestionWhileLoading) {
    const std::string block(1 << 20, 's');
    for (int i = 0; i < 4; ++i) {
        std::string data;
        for (int m = 0; m < 32; ++m) {
            data += block;
        }
        data += std::to_string(i);
        files.writeFile("big" + std::to_string(i), data);
    }
    Program program(home);
    ASSERT_TRUE(program.start("/nosaveload /folder \"" + folderOf(files) + "\""));
    ASSERT_TRUE(waitFor([&] { return program.busy(); }));

    PostMessageA(program.window, WM_CLOSE, 0, 0);
    Sleep(300);
    EXPECT_TRUE(IsWindow(program.window));

    // The bar shows the file being loaded ten times a second at most; when
    // the question asks, it shows it at once, whatever the bar held.
    program.setStatus("marker");
    PostMessageA(program.window, WM_CHAR, VK_ESCAPE, 0);
    HWND question = waitForProcessDialog(program.processId, IDNO, kWait);
    ASSERT_NE(question, nullptr);
    const std::string loading = program.status(0);
    EXPECT_NE(loading.find(folderOf(files)), std::string::npos) << loading;
    EXPECT_NE(loading.find("big"), std::string::npos) << loading;
    Sleep(300);
    EXPECT_EQ(countProcessDialogs(program.processId, IDNO), 1);
    PostMessageA(question, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(waitFor([&] { return findProcessDialog(program.processId, IDNO) == nullptr; }));
    EXPECT_TRUE(program.busy());

    PostMessageA(program.window, WM_COMMAND, kStop, 0);
    question = waitForProcessDialog(program.processId, IDYES, kWait);
    ASSERT_NE(question, nullptr);
    PostMessageA(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(waitFor([&] { return !program.busy(); }));
    EXPECT_LT(program.rows(), 4);

    // Idle, Escape asks nothing.
    PostMessageA(program.window, WM_CHAR, VK_ESCAPE, 0);
    Sleep(300);
    EXPECT_EQ(findProcessDialog(program.processId, IDNO), nullptr);
    EXPECT_EQ(program.close(), 0);
}

// A language file's keys and values, read as the program reads them.
class LanguageTexts {
public:
    explicit LanguageTexts(std::string filePath) : path(std::move(filePath)) {}
    std::vector<std::string> keys(const char* section) const {
        std::vector<char> names(32768, '\0');
        GetPrivateProfileStringA(section, nullptr, "", names.data(),
                                 static_cast<DWORD>(names.size()), path.c_str());
        std::vector<std::string> found;
        for (const char* name = names.data(); *name != '\0'; name += std::strlen(name) + 1) {
            found.push_back(name);
        }
        return found;
    }
    std::string value(const char* section, const std::string& key) const {
        char text[4096] = "";
        GetPrivateProfileStringA(section, key.c_str(), "", text, sizeof text, path.c_str());
        return text;
    }
    std::string value(const char* section, int key) const {
        return value(section, std::to_string(key));
    }

private:
    std::string path;
};

// A format text of one "%d" with the number put in.
std::string withNumber(std::string format, int number) {
    const size_t at = format.find("%d");
    return at == std::string::npos ? format : format.replace(at, 2, std::to_string(number));
}

// The English language file beside the program: the menu bar with every
// popup and item, a dialog's caption and controls and the status text come
// out as the file says.
TEST_F(WindowTest, EnglishLanguageFileBesideTheProgramTranslatesItsWindow) {
    constexpr UINT kSelectAll = 40007;
    constexpr UINT kDeselectAll = 40015;
    constexpr UINT kChooseColumns = 40011;
    constexpr int kColumnsList = 1001;
    Program program(home);
    ASSERT_TRUE(CopyFileA(ENGLISH_LANGUAGE_FILE, home.path("crumblewick_lng.ini").c_str(), FALSE));
    const LanguageTexts english(home.path("crumblewick_lng.ini"));
    files.writeFile("a.txt", "abc");
    files.writeFile("b.txt", "abc");
    ASSERT_TRUE(program.startLoaded("/nosaveload /folder \"" + folderOf(files) + "\""));

    const std::string count = withNumber(english.value("strings", 4), 2);
    ASSERT_FALSE(english.value("strings", 4).empty());
    // The window counts a burst of selection changes once, after the burst:
    // the bar changes a moment after the command.
    const std::string selected = count + withNumber(english.value("strings", 5), 2);
    SendMessageA(program.window, WM_COMMAND, kDeselectAll, 0);
    waitFor([&] { return program.status(0) == count; });
    EXPECT_EQ(program.status(0), count);
    SendMessageA(program.window, WM_COMMAND, kSelectAll, 0);
    waitFor([&] { return program.status(0) == selected; });
    EXPECT_EQ(program.status(0), selected);

    // Every key of the menu bar's section is one popup (70001 on) or item of
    // the window's menu bar, in the same order; an item's accelerator follows
    // its text after a tab.
    ASSERT_TRUE(program.writeMenuTexts(home.path("menus.txt")));
    const std::vector<std::string> menuKeys = english.keys("menu_102");
    ASSERT_FALSE(menuKeys.empty());
    std::vector<std::string> seen;
    std::istringstream lines(readText(home.path("menus.txt")));
    for (std::string line; std::getline(lines, line);) {
        const size_t idTab = line.find('\t');
        const size_t textTab = line.find('\t', idTab + 1);
        ASSERT_NE(textTab, std::string::npos) << line;
        const std::string place = line.substr(0, idTab);
        const int id = std::atoi(line.substr(idTab + 1, textTab - idTab - 1).c_str());
        std::string text = line.substr(textTab + 1);
        const std::string key =
            id == -1 ? std::to_string(70001 + std::atoi(place.c_str())) : std::to_string(id);
        if (id != -1) {
            text = text.substr(0, text.find('\t'));
        }
        EXPECT_EQ(text, english.value("menu_102", key)) << line;
        seen.push_back(key);
    }
    EXPECT_EQ(seen, menuKeys) << readText(home.path("menus.txt"));

    // The column settings dialog: its caption and every translated control.
    PostMessageA(program.window, WM_COMMAND, kChooseColumns, 0);
    HWND dialog = waitForProcessDialog(program.processId, kColumnsList, kWait);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> dialogKeys = english.keys("dialog_1096");
    ASSERT_FALSE(dialogKeys.empty());
    char caption[256] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    for (const std::string& key : dialogKeys) {
        const std::string shown =
            key == "caption" ? caption : controlText(dialog, std::atoi(key.c_str()));
        EXPECT_EQ(shown, english.value("dialog_1096", key)) << key;
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(waitFor([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(program.close(), 0);
}

}  // namespace

namespace {

BOOL CALLBACK findAnyMain(HWND window, LPARAM context) {
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "Crumblewick") == 0) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

// Line breaks, tabs and backslashes written as \r, \n, \t and \\, so a
// multi-line text fits on one "key=value" line. The second byte of a
// double-byte character may be a backslash's byte and is kept as it is.
std::string escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < text.size()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string windowText(HWND window) {
    char text[4096] = "";
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

bool hasClass(HWND window, const char* name) {
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, name) == 0;
}

// The open properties dialog of the process: the one whose hidden value-box
// template (1000) is an edit beside the label template (1001); null when none.
HWND findPropertiesDialog(DWORD processId) {
    HWND dialog = findProcessDialog(processId, 1001);
    if (dialog == nullptr || !hasClass(GetDlgItem(dialog, 1000), "edit")) {
        return nullptr;
    }
    return dialog;
}

// The properties dialog's rows as "label\tvalue", in the order they show.
std::vector<std::string> propertyRows(HWND dialog) {
    std::vector<std::string> rows;
    std::string label;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || GetDlgCtrlID(child) == IDOK) {
            continue;
        }
        if (hasClass(child, "static")) {
            label = windowText(child);
        } else if (hasClass(child, "edit")) {
            rows.push_back(label + "\t" + windowText(child));
        }
    }
    return rows;
}

// For a test that drives the program with real keys from the X server's
// side: what the one running main window shows, one "key=value" line each,
// in the program's code page: its rows (name and MD5), the selected rows, the
// status bar, the find dialog's text, whether a dialog with a Cancel button,
// the folder dialog or the process picker is open, the clipboard's text and
// the rows of an open properties dialog (both escaped).
int probe(const char* outPath) {
    HWND main = nullptr;
    EnumWindows(findAnyMain, reinterpret_cast<LPARAM>(&main));
    FILE* out = std::fopen(outPath, "wb");
    if (out == nullptr) {
        return 1;
    }
    if (main == nullptr) {
        std::fputs("window=none\n", out);
        std::fclose(out);
        return 0;
    }
    TempDir unused;
    Program program(unused);
    if (!program.attach(main)) {
        std::fclose(out);
        return 1;
    }
    std::fprintf(out, "window=%s\nrows=%d\nenabled=%d\n", program.title().c_str(), program.rows(),
                 program.busy() ? 0 : 1);
    for (int row = 0; row < program.rows(); ++row) {
        std::fprintf(out, "row%d=%s %s\n", row, program.cell(row, 0).c_str(),
                     program.cell(row, kColumnMd5).c_str());
    }
    std::string selected;
    for (int row = -1;
         (row = static_cast<int>(SendMessageA(program.list, LVM_GETNEXTITEM,
                                              static_cast<WPARAM>(row), LVNI_SELECTED))) >= 0;) {
        selected += (selected.empty() ? "" : ",") + std::to_string(row);
    }
    std::fprintf(out, "selected=%s\nstatus=%s\n", selected.c_str(), program.status(0).c_str());
    HWND find = findProcessDialog(program.processId, 1152);
    std::fprintf(out, "find=%s\n", find != nullptr ? controlText(find, 1152).c_str() : "<none>");
    std::fprintf(out, "cancelDialogs=%d\n", countProcessDialogs(program.processId, IDCANCEL));
    std::string clipboard;
    if (OpenClipboard(nullptr)) {
        HANDLE data = GetClipboardData(CF_TEXT);
        const char* text = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
        if (text != nullptr) {
            clipboard.assign(text, strnlen(text, std::min<SIZE_T>(GlobalSize(data), 65536)));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    std::fprintf(out, "clipboard=%s\n", escaped(clipboard).c_str());
    HWND properties = findPropertiesDialog(program.processId);
    std::fprintf(out, "properties=%s\n",
                 properties != nullptr ? escaped(windowText(properties)).c_str() : "<none>");
    if (properties != nullptr) {
        const std::vector<std::string> rows = propertyRows(properties);
        for (size_t i = 0; i < rows.size(); ++i) {
            std::fprintf(out, "property%u=%s\n", static_cast<unsigned>(i),
                         escaped(rows[i]).c_str());
        }
    }
    std::fclose(out);
    return 0;
}

// Sends a menu command to the one running main window, as its menu would, and
// returns at once; 1 when no window runs. Opens the dialogs that have no key
// of their own.
int command(UINT id) {
    HWND main = nullptr;
    EnumWindows(findAnyMain, reinterpret_cast<LPARAM>(&main));
    if (main == nullptr) {
        return 1;
    }
    return PostMessageA(main, WM_COMMAND, id, 0) ? 0 : 1;
}

// For the benchmark: the time from starting the program on `folder` to the
// end of its start-up load, beside the time of the command-line report of the
// same folder, each run `runs` times; written to `outPath`.
int bench(const char* folder, const char* outPath, int runs) {
    FILE* out = std::fopen(outPath, "wb");
    if (out == nullptr) {
        return 1;
    }
    TempDir home;
    for (int run = 0; run < runs; ++run) {
        Program window(home);
        const std::string quoted = std::string("\"") + folder + "\"";
        const DWORD start = GetTickCount();
        if (!window.startLoaded("/nosaveload /folder " + quoted)) {
            std::fclose(out);
            return 1;
        }
        const DWORD loaded = GetTickCount() - start;
        const int rows = window.rows();
        window.close();

        Program report(home);
        // Every run writes a new report, as the first does: over an existing
        // one the command line first makes sure no listed file is that
        // report, which costs an open per file and would slow the peer.
        DeleteFileA(home.path("report.txt").c_str());
        const DWORD reportStart = GetTickCount();
        const int code = report.runOther(
            "/nosaveload /stext \"" + home.path("report.txt") + "\" /folder " + quoted, "");
        const DWORD reported = GetTickCount() - reportStart;
        std::fprintf(out, "window %lu ms (%d rows), command-line report %lu ms (exit %d)\n", loaded,
                     rows, reported, code);
    }
    std::fclose(out);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::strcmp(argv[1], "--bench") == 0) {
        programPath = argv[2];
        return bench(argv[3], argv[4], argc > 5 ? std::atoi(argv[5]) : 3);
    }
    if (argc == 3 && std::strcmp(argv[1], "--probe") == 0) {
        return probe(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--command") == 0) {
        return command(static_cast<UINT>(std::atoi(argv[2])));
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_e2e_tests PROGRAM\n");
        return 2;
    }
    programPath = argv[1];
    return RUN_ALL_TESTS();
}
