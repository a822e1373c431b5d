// The main window in this process: built, loaded and driven through its
// messages, where the tests can read its menus and build drops.
#include "app/main_window_win32.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hashing/identical_marks.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/child_process_win32.h"
#include "support/temp_dir.h"

namespace {

// Dispatches this thread's messages until `done` or the time runs out; a
// quit message is remembered.
bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs, bool* quit = nullptr) {
    // The subtraction below is unsigned, so the elapsed time stays right across GetTickCount's
    // wrap-around.
    const DWORD start = GetTickCount();
    // What is queued already is handled before `done` is asked.
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageA removes WM_QUIT like any other message, so it is recorded here or it
            // would be lost to a caller waiting for the quit.
            if (message.message == WM_QUIT && quit != nullptr) {
                *quit = true;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done()) {
            break;
        }
        // Checked after done, so a timeout of 0 still drains the queue once, as TearDown needs.
        if (GetTickCount() - start > timeoutMs) {
            return false;
        }
        // A short sleep keeps the wait from spinning while nothing is queued.
        Sleep(5);
    }
    return true;
}

// Runs `action` from inside the next nested message loop, a load's pump
// between blocks or a modal dialog's loop: a window of the test's own that
// the loop dispatches to.
class InsideLoad {
public:
    // A second probe finds the class already registered and RegisterClassA fails, but
    // CreateWindowExA uses the class from the first registration, whose procedure is the same.
    explicit InsideLoad(std::function<void()> action) : action(std::move(action)) {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "InsideLoadProbe";
        RegisterClassA(&windowClass);
        // HWND_MESSAGE makes a message-only window: it is never shown and only receives messages
        // sent or posted to it.
        window = CreateWindowExA(0, "InsideLoadProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        // The object's address is kept on the window so the static procedure finds it.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~InsideLoad() { DestroyWindow(window); }
    // A posted message waits until some loop dispatches it. The tests post a load first and the
    // probe after, so the load's pump or a dialog's modal loop is what runs the action.
    void post() { PostMessageA(window, WM_APP, 0, 0); }
    bool ran = false;

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            InsideLoad* self =
                reinterpret_cast<InsideLoad*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            // ran is set before the action, so a test knows the action was reached even if it
            // returned early.
            self->ran = true;
            self->action();
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    std::function<void()> action;
    HWND window = nullptr;
};

class MainWindowTest : public ::testing::Test {
protected:
    // appOptions() is shared, so it is reset before each test and options flipped by one test do
    // not carry into the next.
    void SetUp() override { appOptions() = AppOptions(); }

    // Opens the window on `arguments` (never with the configuration file)
    // and waits for the start-up load.
    void open(const std::string& arguments) {
        args = parseCommandLine(("/nosaveload " + arguments).c_str());
        main = std::make_unique<MainWindow>(args);
        show();
    }
    // Creates and shows the window `main` holds, and waits for its start-up
    // load.
    void show() {
        ASSERT_NE(main->createMainWindow(), nullptr);
        ShowWindow(main->window, SW_SHOW);
        // The start-up load begins with a posted MSG_RELOAD_ALL; idle() then waits until it has
        // run.
        PostMessageA(main->window, MSG_RELOAD_ALL, 0, 0);
        ASSERT_TRUE(idle());
    }
    void TearDown() override {
        // Some tests destroy the window themselves, so it is only destroyed here while it still
        // exists.
        if (main && main->window != nullptr && IsWindow(main->window)) {
            DestroyWindow(main->window);
        }
        // Messages the destruction queued are handled while main still exists; only then is the
        // window object freed.
        pumpUntil([] { return true; }, 0);
        main.reset();
    }
    // Waits until no load runs and none is queued.
    bool idle() {
        return pumpUntil(
            [&] {
                MSG message;
                // The filter spans MSG_RELOAD_ALL to MSG_LOAD_NEW, so a queued load counts only if
                // its message id lies in that range; the wait gives up after 20 seconds.
                return main->busy == 0 && !PeekMessageA(&message, main->window, MSG_RELOAD_ALL,
                                                        MSG_LOAD_NEW, PM_NOREMOVE);
            },
            20000);
    }
    int rows() { return main->fileList->rowCount(); }
    std::vector<std::string> listedPaths() {
        std::vector<std::string> paths;
        for (int row = 0; row < rows(); ++row) {
            FileItem* item = static_cast<FileItem*>(main->fileList->itemOfRow(row));
            paths.push_back(item != nullptr ? item->path.c_str() : "?");
        }
        // Sorted so tests compare sets of paths whatever order the list shows; a row without an
        // item shows as ?.
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    UINT menuState(int popup, UINT command) {
        // popup is the submenu's position in the menu bar, counted from 0.
        return GetMenuState(GetSubMenu(GetMenu(main->window), popup), command, MF_BYCOMMAND);
    }
    bool greyed(int popup, UINT command) { return (menuState(popup, command) & MF_GRAYED) != 0; }
    bool checked(int popup, UINT command) { return (menuState(popup, command) & MF_CHECKED) != 0; }
    bool buttonEnabled(UINT command) {
        return (SendMessageA(main->toolbar, TB_GETSTATE, command, 0) & TBSTATE_ENABLED) != 0;
    }
    std::string statusText() {
        char text[512] = "";
        SendMessageA(main->statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Sent, not posted, so the command has run when this returns.
    void command(UINT id) { SendMessageA(main->window, WM_COMMAND, id, 0); }

    TempDir dir;
    ArgumentList args;
    std::unique_ptr<MainWindow> main;
};

std::string q(const std::string& path) {
    // Quotes keep a path with spaces as one token for parseCommandLine.
    return "\"" + path + "\"";
}

// A drop as the shell makes it, in this process.
HDROP makeDrop(const std::vector<std::string>& paths) {
    // The block holds the DROPFILES header, each path with its terminating NUL, and one more NUL
    // ending the list: for paths a and bc that is sizeof(DROPFILES) + 2 + 3 + 1 bytes.
    size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& path : paths) {
        size += path.size() + 1;
    }
    // GHND zero-fills, so the final NUL is already there and fWide is 0, which makes the paths
    // ANSI text.
    HGLOBAL memory = GlobalAlloc(GHND, size);
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    char* at = reinterpret_cast<char*>(drop) + sizeof(DROPFILES);
    for (const std::string& path : paths) {
        std::memcpy(at, path.c_str(), path.size() + 1);
        at += path.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(MainWindowTest, FreshWindowStartsWithoutPlacementOrViewer) {
    args = parseCommandLine("/nosaveload");
    // Constructed but never created, so these are the constructor's starting values.
    MainWindow window(args);
    EXPECT_EQ(window.windowPlacement.length, 44);
    EXPECT_EQ(window.windowPlacement.showCommand, 0);
    EXPECT_EQ(window.windowPlacement.right, 0);
    EXPECT_EQ(window.nextClipboardViewer, nullptr);
    EXPECT_EQ(window.busy, 0);
    EXPECT_EQ(window.dropPending, 0);
}

TEST_F(MainWindowTest, CommandStatesFollowTheRowsAndTheSelection) {
    open("/folder " + q(dir.makeDir("empty")));
    EXPECT_EQ(rows(), 0);
    for (UINT id : {IDM_HTML_REPORT_ALL, IDM_AUTO_SIZE_COLUMNS}) {
        EXPECT_TRUE(greyed(2, id)) << id;
    }
    EXPECT_TRUE(greyed(1, IDM_FIND));
    EXPECT_FALSE(buttonEnabled(IDM_FIND));
    EXPECT_FALSE(buttonEnabled(IDM_SAVE_SELECTED));

    // Files are added after the start-up load; only the refresh lists them.
    dir.writeFile("empty\\a.txt", "a");
    dir.writeFile("empty\\b.txt", "b");
    command(IDM_REFRESH);
    ASSERT_TRUE(idle());
    ASSERT_EQ(rows(), 2);
    command(IDM_SELECT_ALL);
    ASSERT_TRUE(idle());
    EXPECT_EQ(main->fileList->selectedCount(), 2);
    // The status bar, read as ANSI text with SB_GETTEXTA, holds both the row count and the
    // selected count.
    EXPECT_NE(statusText().find(ansiFromUtf8("2 檔案")), std::string::npos) << statusText();
    EXPECT_NE(statusText().find(ansiFromUtf8("已選取 2 個")), std::string::npos) << statusText();
    // With two rows selected, Properties and the single-digest copies are greyed while the
    // commands for a selection are enabled; with one row, below, Properties comes back.
    EXPECT_TRUE(greyed(0, IDM_PROPERTIES));
    EXPECT_TRUE(greyed(1, IDM_COPY_MD5));
    EXPECT_TRUE(greyed(1, IDM_COPY_SHA1));
    EXPECT_FALSE(greyed(0, IDM_SAVE_SELECTED));
    EXPECT_FALSE(greyed(1, IDM_COPY_SELECTED));
    EXPECT_FALSE(greyed(2, IDM_HTML_REPORT_SELECTED));
    EXPECT_FALSE(greyed(2, IDM_AUTO_SIZE_COLUMNS));
    EXPECT_FALSE(greyed(1, IDM_FIND));
    EXPECT_FALSE(buttonEnabled(IDM_PROPERTIES));
    EXPECT_TRUE(buttonEnabled(IDM_SAVE_SELECTED));

    command(IDM_DESELECT_ALL);
    // Selects row 1 straight through the list; idle() pumps before the reads so any update the
    // change queued is handled.
    main->fileList->setRowState(1, kRowSelected, kRowSelected);
    ASSERT_TRUE(idle());
    EXPECT_FALSE(greyed(0, IDM_PROPERTIES));
    EXPECT_TRUE(buttonEnabled(IDM_PROPERTIES));
    EXPECT_EQ(statusText().find(ansiFromUtf8("已選取 2")), std::string::npos);
}

TEST_F(MainWindowTest, OptionCommandsFlipTheirChecks) {
    open("/folder " + q(dir.makeDir("f")));
    const struct {
        UINT id;
        int popup;
        // A pointer to member lets one loop flip and read each option field.
        int32_t AppOptions::*option;
    } cases[] = {
        {IDM_SHOW_GRID_LINES, 2, &AppOptions::showGridLines},
        {IDM_SHOW_INFO_TIP, 2, &AppOptions::showInfoTip},
        {IDM_UPPER_CASE_HASHES, 3, &AppOptions::showHashesInUpperCase},
        {IDM_ALWAYS_ON_TOP, 3, &AppOptions::alwaysOnTop},
        {IDM_MARK_CLIPBOARD_HASHES, 3, &AppOptions::markHashInClipboard},
        {IDM_MARK_IDENTICALS, 3, &AppOptions::markIdenticals},
        {IDM_EXTRACT_VERSION_INFO, 3, &AppOptions::extractFileVersion},
    };
    for (const auto& test : cases) {
        const int32_t before = main->options.*test.option;
        EXPECT_EQ(checked(test.popup, test.id), before != 0) << test.id;
        command(test.id);
        // Each command turns the field between 0 and 1, and the menu check follows it.
        EXPECT_EQ(main->options.*test.option, before ^ 1) << test.id;
        EXPECT_EQ(checked(test.popup, test.id), before == 0) << test.id;
    }
    // Every option was flipped once, so each now holds the opposite of its AppOptions default. The
    // list shows grid lines but no info tips and keeps full-row selection, and the window is
    // topmost.
    const DWORD style =
        static_cast<DWORD>(SendMessageA(main->listWindow(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_NE(style & LVS_EX_GRIDLINES, 0u);
    EXPECT_EQ(style & LVS_EX_INFOTIP, 0u);
    EXPECT_NE(style & LVS_EX_FULLROWSELECT, 0u);
    EXPECT_NE(GetWindowLongA(main->window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    command(IDM_ALWAYS_ON_TOP);
    EXPECT_EQ(GetWindowLongA(main->window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(MainWindowTest, DropsAddWholePathsOnlyAndSaySoInTheStatusBar) {
    const std::string folder = dir.makeDir("d");
    const std::string kept = dir.writeFile("d\\kept.txt", "k");
    dir.writeFile("d\\other.txt", "o");
    open("/file " + q(kept));
    ASSERT_EQ(rows(), 1);
    const std::string sub = dir.makeDir("d\\sub");
    dir.writeFile("d\\sub\\inner.txt", "i");
    const std::string dropped = dir.writeFile("dropped.txt", "x");
    // 303 characters, more than MAX_PATH; the drop skips it.
    const std::string tooLong = "C:\\" + std::string(300, 'l');
    const size_t sourcesBefore = main->options.sourcePaths.size();
    // Of the four dropped paths only dropped.txt and the folder sub are usable. The over-long path
    // and the name with '?' are skipped, which the status bar reports as two.
    SendMessageA(main->window, WM_DROPFILES,
                 reinterpret_cast<WPARAM>(makeDrop({dropped, tooLong, folder + "\\caf?.txt", sub})),
                 0);
    ASSERT_TRUE(idle());
    EXPECT_EQ(main->options.sourcePaths.size(), sourcesBefore + 2);
    // A dropped folder brings its own files, not those of its subfolders.
    EXPECT_EQ(listedPaths(), (std::vector<std::string>{kept, sub + "\\inner.txt", dropped}));
    EXPECT_NE(statusText().find(ansiFromUtf8("略過 2 個")), std::string::npos) << statusText();

    // Nothing usable: no load, the count still shown.
    SendMessageA(main->window, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({tooLong})), 0);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, main->window, MSG_LOAD_NEW, MSG_LOAD_NEW, PM_NOREMOVE));
    EXPECT_NE(statusText().find(ansiFromUtf8("略過 1 個")), std::string::npos) << statusText();
}

// Load messages handled inside a running load's pump only record
// themselves; the run posts them when it ends, so nothing is walked twice
// and the window stays busy (and unclosable) until the outer run is over.
TEST_F(MainWindowTest, ALoadNeverStartsInsideAnother) {
    dir.makeDir("many");
    // Twenty files of 10000 bytes give the reload files to pump between, so the probe's action
    // lands inside it.
    for (int i = 0; i < 20; ++i) {
        dir.writeFile("many\\f" + std::to_string(i), std::string(10000, char('a' + i)));
    }
    open("/folder " + q(dir.path("many")));
    ASSERT_EQ(rows(), 20);
    const std::string late = dir.writeFile("late.txt", "late");
    std::vector<int> busyAfter;
    std::vector<int> rowsInside;
    InsideLoad probe([&] {
        main->options.sourcePaths.push_back(late);
        SendMessageA(main->window, MSG_LOAD_NEW, 0, 0);
        // busy is still 1 after each send, so neither message started a run of its own.
        busyAfter.push_back(main->busy);
        SendMessageA(main->window, MSG_RELOAD_ALL, 0, 0);
        busyAfter.push_back(main->busy);
        // WM_CLOSE inside the load must leave the window standing.
        SendMessageA(main->window, WM_CLOSE, 0, 0);
        rowsInside.push_back(IsWindow(main->window) ? 1 : 0);
    });
    // Posted in this order, the reload is handled first and its pump dispatches the probe.
    PostMessageA(main->window, MSG_RELOAD_ALL, 0, 0);
    probe.post();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(probe.ran);
    EXPECT_EQ(busyAfter, (std::vector<int>{1, 1}));
    EXPECT_EQ(rowsInside, std::vector<int>{1});
    EXPECT_EQ(main->reloadPending, 0);
    EXPECT_EQ(main->dropPending, 0);
    // 21 rows and 21 items: the 20 files listed once each, plus late.txt added by the run the
    // outer load posted when it ended.
    EXPECT_EQ(rows(), 21);
    EXPECT_EQ(main->fileList->itemCount(), 21);
}

// Files dropped while a load runs are not loaded by a second run inside it,
// but by the one the running load posts when it ends.
TEST_F(MainWindowTest, ADropWhileLoadingIsLoadedAfterwards) {
    dir.makeDir("busy");
    for (int i = 0; i < 10; ++i) {
        dir.writeFile("busy\\f" + std::to_string(i), std::string(10000, char('a' + i)));
    }
    open("/folder " + q(dir.path("busy")));
    const std::string dropped = dir.writeFile("dropped.txt", "d");
    int pendingAfterDrop = -1;
    int busyAfterDrop = -1;
    InsideLoad probe([&] {
        // Sent inside the load, the drop only sets dropPending, and busy stays 1.
        SendMessageA(main->window, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({dropped})), 0);
        pendingAfterDrop = main->dropPending;
        busyAfterDrop = main->busy;
    });
    PostMessageA(main->window, MSG_RELOAD_ALL, 0, 0);
    probe.post();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(probe.ran);
    EXPECT_EQ(pendingAfterDrop, 1);
    EXPECT_EQ(busyAfterDrop, 1);
    // Ten folder files plus the dropped one.
    EXPECT_EQ(rows(), 11);
    EXPECT_EQ(main->dropPending, 0);
}

// A log-off during a load stops it and saves; the list is released and the
// quit posted only once the load has returned.
TEST_F(MainWindowTest, EndingTheSessionDuringALoadWaitsForIt) {
    dir.makeDir("s");
    for (int i = 0; i < 20; ++i) {
        dir.writeFile("s\\f" + std::to_string(i), std::string(10000, char('a' + i)));
    }
    open("/folder " + q(dir.path("s")));
    bool quitInside = false;
    int itemsInside = -1;
    InsideLoad probe([&] {
        // Inside the load, the session end asks the list to stop, with stopRequested set to 1.
        // Meanwhile busy stays 1 and no WM_QUIT is queued yet.
        SendMessageA(main->window, WM_QUERYENDSESSION, 0, 0);
        MSG message;
        // PM_NOREMOVE looks for a queued WM_QUIT without taking it.
        quitInside = PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
        itemsInside = main->fileList->itemCount();
        EXPECT_EQ(main->busy, 1);
        EXPECT_EQ(main->fileList->stopRequested, 1);
    });
    PostMessageA(main->window, MSG_RELOAD_ALL, 0, 0);
    probe.post();
    bool quit = false;
    // pumpUntil sets quit itself when it takes WM_QUIT, which ends the wait.
    ASSERT_TRUE(pumpUntil([&] { return quit; }, 20000, &quit));
    EXPECT_TRUE(probe.ran);
    EXPECT_FALSE(quitInside);
    EXPECT_GE(itemsInside, 0);
    EXPECT_TRUE(main->shutDownDone);
    // Only once the load has returned is shutDownDone set and the list emptied.
    EXPECT_EQ(main->fileList->itemCount(), 0);
}

// A message posted to the window while a load runs is handled between the
// blocks of a file: before the next file is listed. Each file the list
// starts on posts one, with the number of files listed at that moment.
constexpr UINT kProbeMessage = WM_APP + 0x41;

// postedAt is the item count when a probe message was posted, handledAt the count when it was
// handled, and busy the window's busy value then. The message id lies in the WM_APP range, where
// only ProbedWindow handles it.
struct ProbeRecord {
    int postedAt;
    int handledAt;
    int busy;
};

class ProbedWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Probe messages are taken here and never reach MainWindow.
        if (message == kProbeMessage) {
            records.push_back({static_cast<int>(wParam), fileList->itemCount(), busy});
            return 0;
        }
        return MainWindow::windowProc(message, wParam, lParam);
    }
    std::vector<ProbeRecord> records;
    // Counts posts so the test can check that every posted message was handled.
    int posted = 0;
};

class PostingFileList : public FileList {
public:
    explicit PostingFileList(ProbedWindow& owner) : owner(owner) {}
    void onItemAdded() override {
        // Runs the list's own work first, then posts with a count that includes the new item.
        FileList::onItemAdded();
        ++owner.posted;
        PostMessageA(owner.window, kProbeMessage, static_cast<WPARAM>(itemCount()), 0);
    }

private:
    ProbedWindow& owner;
};

TEST_F(MainWindowTest, MessagesPostedDuringALoadAreHandledBeforeTheNextFile) {
    // A thousand small files, each one checked; a load of a hundred thousand
    // would take many minutes under Wine and check nothing more.
    constexpr int kFiles = 1000;
    // Folders of a hundred: Wine looks through a whole folder for each file
    // it creates there.
    dir.makeDir("many");
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i) {
        // Ten folders of a hundred: i = 250 goes into many\2, which was made at i = 200.
        const std::string folder = "many\\" + std::to_string(i / 100);
        if (i % 100 == 0) {
            dir.makeDir(folder);
        }
        paths.push_back(dir.writeFile(folder + "\\f" + std::to_string(i), std::to_string(i)));
    }
    std::sort(paths.begin(), paths.end());
    args = parseCommandLine(("/nosaveload /folder " + q(dir.path("many"))).c_str());
    auto window = std::make_unique<ProbedWindow>(args);
    ProbedWindow& probed = *window;
    // The posting list replaces fileList before show(), so the start-up load fills it.
    window->fileList = std::make_unique<PostingFileList>(probed);
    main = std::move(window);
    show();

    ASSERT_EQ(rows(), kFiles);
    EXPECT_EQ(listedPaths(), paths);
    // Every post was handled by the time the load was idle.
    ASSERT_EQ(static_cast<int>(probed.records.size()), probed.posted);
    int handledWhileBusy = 0;
    for (const ProbeRecord& record : probed.records) {
        if (record.busy != 0) {
            ++handledWhileBusy;
            // Handled before more than one further file was added: a message posted at 37 items
            // must be handled by 38.
            EXPECT_LE(record.handledAt, record.postedAt + 1) << record.postedAt;
        } else {
            // Only what the last file posted once it was listed is left for
            // after the load.
            EXPECT_EQ(record.postedAt, kFiles);
        }
    }
    EXPECT_GE(handledWhileBusy, kFiles);
}

TEST_F(MainWindowTest, HandOffReadsTheSendersPathOnly) {
    const std::string file = dir.writeFile("h.txt", "h");
    open("/folder " + q(dir.makeDir("start")));
    struct Buffer {
        char text[522];
    };
    // Sends MSG_HANDOFF_PATH with a process id in wParam and an address in that process in lParam,
    // and returns how many source paths it added.
    auto handOff = [&](DWORD processId, const void* address) {
        const size_t before = main->options.sourcePaths.size();
        SendMessageA(main->window, MSG_HANDOFF_PATH, processId, reinterpret_cast<LPARAM>(address));
        EXPECT_TRUE(idle());
        return main->options.sourcePaths.size() - before;
    };
    Buffer good = {};
    std::strcpy(good.text, file.c_str());
    Buffer empty = {};
    Buffer wildcard = {};
    std::strcpy(wildcard.text, dir.path("*.txt").c_str());
    // An empty path, a wildcard, a wrong process id and a stray address each add nothing; only a
    // real path read from this process is taken.
    EXPECT_EQ(handOff(GetCurrentProcessId(), &empty), 0u);
    EXPECT_EQ(handOff(GetCurrentProcessId(), &wildcard), 0u);
    EXPECT_EQ(handOff(0xFFFFFFF0u, &good), 0u);
    EXPECT_EQ(handOff(GetCurrentProcessId(), reinterpret_cast<const void*>(0x10)), 0u);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(handOff(GetCurrentProcessId(), &good), 1u);
    EXPECT_EQ(listedPaths(), std::vector<std::string>{file});
}

TEST_F(MainWindowTest, NoProcessChosenAddsNoModules) {
    open("/folder " + q(dir.makeDir("p")));
    // 0 stands for no process chosen: no source is added and no load is posted.
    main->addModulesOf(0);
    MSG message;
    EXPECT_FALSE(PeekMessageA(&message, main->window, MSG_LOAD_NEW, MSG_LOAD_NEW, PM_NOREMOVE));
    EXPECT_EQ(main->options.sourcePaths.size(), 1u);

    // This process's own modules, by their long paths, when it is chosen.
    main->addModulesOf(GetCurrentProcessId());
    ASSERT_TRUE(idle());
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    char longSelf[MAX_PATH] = "";
    // Listed paths are in long form, so this program's own name is turned into its long form
    // before the comparison.
    GetLongPathNameA(self, longSelf, sizeof longSelf);
    const std::vector<std::string> listed = listedPaths();
    EXPECT_NE(std::find_if(
                  listed.begin(), listed.end(),
                  [&](const std::string& path) { return lstrcmpiA(path.c_str(), longSelf) == 0; }),
              listed.end());
}

BOOL CALLBACK findPicker(HWND window, LPARAM context) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    // #32770 is the system's dialog class. The one holding IDC_PROCESS_LIST is the picker, and
    // returning FALSE stops the enumeration once it is found.
    if (std::strcmp(className, "#32770") == 0 && GetDlgItem(window, IDC_PROCESS_LIST) != nullptr) {
        *reinterpret_cast<HWND*>(context) = window;
        return FALSE;
    }
    return TRUE;
}

bool samePathText(const std::string& a, const std::string& b) {
    // Windows paths ignore case, so paths are compared case-insensitively.
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

// F4 with a child the test started from a copy of a system program under
// long names, by its short path: chosen in the picker, its modules are
// listed, each by its long path.
TEST_F(MainWindowTest, AddsTheModulesOfTheProcessChosenInThePicker) {
    dir.makeDir("a folder with a long name");
    const std::string name = "a folder with a long name\\a program with a long name.exe";
    const std::string program = dir.path(name);
    ASSERT_TRUE(CopyFileA(systemProgram("cmd.exe").c_str(), program.c_str(), FALSE));
    char shortPath[MAX_PATH] = "";
    // The short path must differ from the long one, or starting the child by it would prove
    // nothing about long paths.
    ASSERT_GT(GetShortPathNameA(program.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_FALSE(samePathText(shortPath, program));
    ChildProcess child(shortPath);
    ASSERT_TRUE(child.isStarted());
    open("/folder " + q(dir.makeDir("start")));

    bool chosen = false;
    // Posted before the command, the probe runs inside the picker's modal loop and finds the
    // dialog among this thread's windows.
    InsideLoad picker([&] {
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), findPicker, reinterpret_cast<LPARAM>(&dialog));
        if (dialog == nullptr) {
            return;
        }
        HWND list = GetDlgItem(dialog, IDC_PROCESS_LIST);
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count && !chosen; ++row) {
            char id[32] = "";
            LVITEMA cell = {};
            cell.pszText = id;
            cell.cchTextMax = sizeof id;
            SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
            // The first column holds each process's id as text; the child's row is selected and
            // focused.
            if (std::to_string(child.id()) == id) {
                LVITEMA state = {};
                state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
                SendMessageA(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
                chosen = true;
            }
        }
        // OK once the child is chosen, otherwise Cancel, so the dialog always closes and command()
        // returns.
        SendDlgItemMessageA(dialog, chosen ? IDOK : IDCANCEL, BM_CLICK, 0, 0);
    });
    picker.post();
    command(IDM_ADD_PROCESS_FILES);
    ASSERT_TRUE(idle());
    ASSERT_TRUE(picker.ran);
    ASSERT_TRUE(chosen);

    const std::vector<std::string> listed = listedPaths();
    auto isListed = [&](const std::string& path) {
        return std::any_of(listed.begin(), listed.end(),
                           [&](const std::string& row) { return samePathText(row, path); });
    };
    EXPECT_TRUE(isListed(program));
    // The short path the child was started by is never listed, and kernel32.dll shows its other
    // modules came too.
    EXPECT_FALSE(isListed(shortPath));
    EXPECT_TRUE(isListed(systemProgram("kernel32.dll")));
    // Every listed path is already in its long form.
    for (const std::string& path : listed) {
        char longPath[MAX_PATH] = "";
        GetLongPathNameA(path.c_str(), longPath, MAX_PATH);
        EXPECT_TRUE(samePathText(longPath, path)) << path;
    }
}

TEST_F(MainWindowTest, OnlyAReportThisRunWroteIsDeleted) {
    for (bool written : {false, true}) {
        open("/folder " + q(dir.makeDir(written ? "rw" : "rk")));
        const std::string report = dir.writeFile(written ? "w.html" : "kept.html", "<p>");
        // The report's path and written flag are set by hand; destroying the window deletes the
        // file only when written is true.
        std::strcpy(main->htmlReport.path, report.c_str());
        main->htmlReport.written = written;
        DestroyWindow(main->window);
        bool quit = false;
        // Pumps until WM_QUIT arrives or two seconds pass.
        pumpUntil([&] { return quit; }, 2000, &quit);
        EXPECT_EQ(GetFileAttributesA(report.c_str()) == INVALID_FILE_ATTRIBUTES, written);
        main.reset();
        // SetUp runs once per test, so the shared options are reset by hand between the two
        // rounds.
        appOptions() = AppOptions();
    }
}

}  // namespace

namespace {

bool putClipboard(HWND owner, const std::string& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    // EmptyClipboard after opening makes this caller the clipboard's owner; once SetClipboardData
    // succeeds, the system owns the memory.
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    const bool placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return placed;
}

// The window is in the clipboard-viewer chain: new clipboard text marks the
// rows whose digest it holds, at once.
TEST_F(MainWindowTest, ClipboardTextMarksItsRows) {
    const std::string a = dir.writeFile("a.txt", "abc");
    const std::string b = dir.writeFile("b.txt", "hello");
    open("/file " + q(a) + " /files " + q(b));
    ASSERT_EQ(rows(), 2);
    // Finds the row's item by path; a path with no item counts as unmarked.
    auto marked = [&](const std::string& path) {
        for (int i = 0; i < main->fileList->itemCount(); ++i) {
            FileItem* item = main->fileList->fileAt(i);
            if (item->path.c_str() == path) {
                return item->clipMatch != 0;
            }
        }
        return false;
    };
    // b's digest in upper case, inside other text, marks b alone: case is ignored and the digest
    // is found within the text.
    ASSERT_TRUE(putClipboard(nullptr, "sum: 5D41402ABC4B2A76B9719D911017C592 b.txt"));
    // The mark arrives through a clipboard message, so the window must be pumped until it shows.
    EXPECT_TRUE(pumpUntil([&] { return marked(b); }, 5000));
    EXPECT_FALSE(marked(a));
    // a's longer digest, alone, moves the mark to a and clears b.
    ASSERT_TRUE(putClipboard(nullptr, "a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_TRUE(pumpUntil([&] { return marked(a) && !marked(b); }, 5000));

    // A digest the window copies itself marks its row the same way.
    command(IDM_DESELECT_ALL);
    main->fileList->setRowState(1, kRowSelected, kRowSelected);
    // Copying b's MD5 puts it on the clipboard in lower case, which marks b again like any other
    // clipboard text.
    command(IDM_COPY_MD5);
    std::string copied;
    if (OpenClipboard(nullptr)) {
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            copied = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    EXPECT_EQ(copied, "5d41402abc4b2a76b9719d911017c592");
    EXPECT_TRUE(pumpUntil([&] { return marked(b) && !marked(a); }, 5000));
}

// The colour most of a row's cells show, read from the list's pixels on the
// screen (the first column's icon left out).
COLORREF rowBackground(HWND list, int row) {
    RECT bounds = {};
    // LVIR_BOUNDS in left asks LVM_GETITEMRECT for the whole row.
    bounds.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    RECT client;
    GetClientRect(list, &client);
    HDC dc = GetDC(list);
    std::map<COLORREF, int> counts;
    // Reads every third line inside the row, skipping its top and bottom pixel and the first 24
    // pixels where the icon is, up to the client's right edge.
    for (int y = bounds.top + 1; y < bounds.bottom - 1; y += 3) {
        for (int x = bounds.left + 24; x < std::min(bounds.right, client.right); ++x) {
            ++counts[GetPixel(dc, x, y)];
        }
    }
    ReleaseDC(list, dc);
    // The most frequent colour wins, so text pixels do not decide; CLR_INVALID comes back if no
    // pixel was read.
    COLORREF most = CLR_INVALID;
    int mostCount = 0;
    for (const auto& count : counts) {
        if (count.second > mostCount) {
            most = count.first;
            mostCount = count.second;
        }
    }
    return most;
}

// What the screen shows: identical files in their group's colour, the row
// whose digest is on the clipboard in the match colour, others plain.
TEST_F(MainWindowTest, MarkedRowsShowTheirColoursOnTheScreen) {
    const std::string a = dir.writeFile("a.txt", "abc");
    const std::string b = dir.writeFile("b.txt", "abc");
    const std::string c = dir.writeFile("c.txt", "hello");
    const std::string d = dir.writeFile("d.txt", "plain");
    // The digest is on the clipboard before the window opens, so the start-up load can mark c.
    ASSERT_TRUE(putClipboard(nullptr, "5d41402abc4b2a76b9719d911017c592"));
    open("/files " + q(a) + " " + q(b) + " " + q(c) + " " + q(d));
    ASSERT_EQ(rows(), 4);
    command(IDM_DESELECT_ALL);
    // Resized, shown and repainted at once, so the list's pixels are drawn before they are read.
    SetWindowPos(main->window, HWND_TOP, 0, 0, 900, 300, SWP_SHOWWINDOW);
    RedrawWindow(main->listWindow(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(idle());

    const COLORREF plain =
        static_cast<COLORREF>(SendMessageA(main->listWindow(), LVM_GETBKCOLOR, 0, 0));
    int32_t group = 0;
    std::map<std::string, COLORREF> shown;
    for (int row = 0; row < rows(); ++row) {
        FileItem* item = static_cast<FileItem*>(main->fileList->itemOfRow(row));
        ASSERT_NE(item, nullptr);
        if (item->path.c_str() == a) {
            group = item->identicalGroup;
        }
        shown[item->path.c_str()] = rowBackground(main->listWindow(), row);
    }
    // a and b hold the same contents, so a nonzero group shows they were grouped; c and d differ
    // from both.
    ASSERT_NE(group, 0);
    EXPECT_EQ(shown[a], groupColour(group));
    EXPECT_EQ(shown[b], groupColour(group));
    EXPECT_EQ(shown[c], kClipboardMatchColour);
    EXPECT_EQ(shown[d], plain);
    EXPECT_NE(groupColour(group), plain);
    EXPECT_NE(kClipboardMatchColour, plain);
}

}  // namespace
