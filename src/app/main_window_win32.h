#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/settings_pass.h"
#include "app/window_base_win32.h"
#include "export/save_commands_win32.h"
#include "hashing/file_list.h"
#include "hashing/status_line.h"
#include "reportlist/find_dialog_win32.h"
#include "reportlist/list_view_control_win32.h"
#include "settings/app_options.h"
#include "settings/shell_verb.h"
#include "settings/window_placement.h"

// Private messages the main window posts to itself (and the hand-off a second
// instance sends).
constexpr UINT MSG_UPDATE_STATUS = WM_USER + 0x02;
constexpr UINT MSG_RELOAD_ALL = WM_USER + 0x15;
constexpr UINT MSG_LOAD_NEW = WM_USER + 0x16;
constexpr UINT MSG_RESTORE_FOCUS = WM_USER + 0x1C;
constexpr UINT MSG_HANDOFF_PATH = WM_USER + 0x65;
// The clipboard's text changed: its marks are recomputed.
constexpr UINT MSG_CLIPBOARD_CHANGED = WM_USER + 0x70;

// Control ids of the main window's children.
constexpr int kStatusBarId = 257;
constexpr int kToolbarId = 258;
constexpr int kListId = 259;

// Shows common-control errors and loads the classes; false when they cannot be.
bool initCommonControls();

class MainWindow;

// The status bar's first part, where the file list shows what it loads: at
// most ten times a second, as a repaint per file would cost more than
// hashing a small file, and the latest text at once where the user stops to
// look (the Stop question).
class StatusBarLine : public StatusLine {
public:
    explicit StatusBarLine(MainWindow& owner) : owner(owner) {}
    void show(const char* text) override;
    // The run is over: the next run's first text shows at once.
    void finish() override;
    // Shows the run's latest text, whatever the bar shows meanwhile.
    void showLatest();

private:
    static constexpr DWORD kShowInterval = 100;
    void display();

    MainWindow& owner;
    bool shownAny = false;
    DWORD lastShown = 0;
    std::string latest;
};

// The program's only top-level window: menu bar, toolbar, the file list and a
// status bar with a link. Creation and layout, commands, messages and the
// load runs live in the main_window_<concern>_win32.cpp files.
class MainWindow : public WindowBase, public SettingsWindow {
public:
    explicit MainWindow(const ArgumentList& arguments);
    ~MainWindow() override;

    // Creation and layout.
    HWND createMainWindow();
    virtual void onCreate();
    virtual void onSize();
    void layoutChildren();
    void applyListStyles();
    void applyAlwaysOnTop();
    void drawLink(const DRAWITEMSTRUCT& item);
    void readPlacement(WindowPlacement& placement) override;
    void applyWindowPosition(const WindowPlacement& placement) override;

    // Messages and notifications.
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT dispatchWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void onNotify(WPARAM wParam, LPARAM lParam);
    virtual void onDestroy();
    void onDropFiles(HDROP drop);
    void onHandOff(WPARAM processId, LPARAM address);
    // Appends a path that came from outside (a drop, a hand-off, a dialog)
    // when it can name a file; counts the ones it skips.
    bool addOutsidePath(const char* path);
    void showSkippedPaths();
    void askStop();
    void updateStatusText();
    void showPopupMenu();

    // Commands.
    virtual void onCommand(int notificationCode, WPARAM wParam, LPARAM lParam);
    void updateCommandStates(HMENU menu);
    void flipOption(int32_t& option);
    void addFilesCommand();
    void addFolderCommand();
    void addProcessFilesCommand();
    void addModulesOf(uint32_t processId);

    // Load runs.
    void setBusy(int n);
    void ensureHashContext();
    // A load message: runs it, or while a run is active records it.
    void requestLoad(UINT message);
    void runFullReload();
    void runIncrementalLoad();
    // After a run: the load that arrived meanwhile, or the shut-down asked for.
    void finishRun();

    HWND listWindow() const { return listHandle; }
    HWND findDialogWindow() const { return findDialog.handle(); }

    int32_t messageHandled = 0;
    LRESULT messageResult = 0;
    HWND statusBar = nullptr;
    HWND toolbar = nullptr;
    HMENU mainMenu = nullptr;
    int32_t created = 0;
    WindowPlacement windowPlacement;
    HMENU popupMenu = nullptr;
    int32_t busy = 0;
    int32_t noSaveLoad = 0;
    int32_t statusUpdatePending = 0;
    // reportPath, and whether this run wrote the file there.
    HtmlReportFile htmlReport;
    char linkCaption[259] = "";
    HFONT linkFont = nullptr;
    HWND savedFocus = nullptr;
    AppOptions& options;
    std::unique_ptr<FileList> fileList;
    UINT findMessage = 0;
    ShellVerb allFilesVerb = {};
    ShellVerb folderVerb = {};
    int32_t dropPending = 0;
    // A full reload asked for while a run was active.
    int32_t reloadPending = 0;
    HMENU stopMenu = nullptr;
    const ArgumentList& arguments;
    HWND nextClipboardViewer = nullptr;

    // The shut-down asked for while a run was active, done when it returns.
    bool shutDownPending = false;
    bool shutDownDone = false;
    // Outside paths skipped since the last load ended.
    int skippedPaths = 0;
    // The Stop question is on the screen; an Escape taken as a system key
    // whose character is still to come.
    bool stopQuestionOpen = false;
    bool escapeAsked = false;
    char findText[256] = "";

private:
    void shutDown();

    HWND listHandle = nullptr;
    std::unique_ptr<ListViewControl> listControl;
    StatusBarLine statusLine{*this};
    FindDialog findDialog;
};

// The one main window of the run, for the message loop and test hooks.
MainWindow* mainWindowObject();
