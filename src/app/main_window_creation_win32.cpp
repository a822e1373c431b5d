/*
 * Builds the main window and its children, and holds the helpers that present it. The constructor
 * makes the object the one mainWindowObject returns, prepares the shell verbs from the program's
 * own path and sets the icon. createMainWindow then creates the window. onCreate builds menus,
 * status bar, toolbar and list in that order, loads settings through exchangeSettings and joins
 * the clipboard chain. layoutChildren stacks toolbar, list and status bar, and StatusBarLine
 * throttles progress text on the status bar.
 */
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "app/main_window_win32.h"
#include "app/unscramble_text.h"
#include "app/window_helpers_win32.h"
#include "lang/string_cache.h"
#include "lang/translated_menu_win32.h"
#include "resource_ids.h"
#include "settings/shell_verb_registry_win32.h"

namespace {

// Set by the constructor; the destructor clears it only when it still names that object.
MainWindow* theMainWindow = nullptr;

// The toolbar strip: nine 16 x 16 images side by side.
constexpr int kToolbarBitmap = IDB_TOOLBAR;
constexpr int kToolbarImages = 9;
constexpr int kToolbarImageSize = 16;

// Each button's first value indexes the image strip. The two separators take no image, and the
// Find button uses image 0.
const TBBUTTON kToolbarButtons[] = {
    {0, 0, 0, BTNS_SEP, {}, 0, 0},
    {6, IDM_ADD_FILES, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {7, IDM_ADD_FOLDER, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {8, IDM_CLEAR_ALL, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {0, 0, 0, BTNS_SEP, {}, 0, 0},
    {1, IDM_SAVE_SELECTED, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {5, IDM_REFRESH, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {2, IDM_COPY_SELECTED, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {3, IDM_PROPERTIES, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {0, IDM_FIND, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    {4, IDM_EXIT, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
};

}  // namespace

MainWindow* mainWindowObject() {
    return theMainWindow;
}

bool initCommonControls() {
    bool ok = true;
    // Loaded at run time so that InitCommonControlsEx is used where the library exports it, with
    // InitCommonControls as the fallback.
    HMODULE library = LoadLibraryA("comctl32.dll");
    typedef BOOL(WINAPI * InitEx)(const INITCOMMONCONTROLSEX*);
    InitEx initEx = library == nullptr ? nullptr
                                       : reinterpret_cast<InitEx>(reinterpret_cast<void*>(
                                             GetProcAddress(library, "InitCommonControlsEx")));
    if (initEx != nullptr) {
        INITCOMMONCONTROLSEX classes = {sizeof(INITCOMMONCONTROLSEX), 0xFF};
        ok = initEx(&classes) != FALSE;
    } else {
        InitCommonControls();
    }
    if (library != nullptr) {
        FreeLibrary(library);
    }
    // Only the InitCommonControlsEx path can fail; the fallback counts as success.
    if (!ok) {
        MessageBoxA(nullptr, "Error: Cannot load the common control classes.", "Error",
                    MB_ICONEXCLAMATION);
    }
    return ok;
}

MainWindow::MainWindow(const ArgumentList& arguments)
    : options(appOptions()), arguments(arguments) {
    theMainWindow = this;
    // The source paths start empty for each window, whatever the options held.
    options.sourcePaths.clear();
    fileList = std::make_unique<FileList>();
    linkFont = createLinkFont("Arial", 14, false);
    unscrambleText(SCRAMBLED_STATUS_LINK_CAPTION, linkCaption, sizeof linkCaption);
    char program[MAX_PATH] = "";
    char command[1024] = "";
    const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // A length equal to the buffer size means the path was cut. The command then stays empty, and
    // both verbs are built from it anyway.
    if (length > 0 && length < sizeof program) {
        formatVerbCommand(program, command, sizeof command);
    }
    makeShellVerb("*", command, allFilesVerb);
    makeShellVerb("Directory", command, folderVerb);
    // Only the all-files verb decides the check mark; the folder verb is not asked.
    options.contextMenuRegistered = isVerbRegistered(allFilesVerb) ? 1 : 0;
    initialise(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_APP)));
}

MainWindow::~MainWindow() {
    options.sourcePaths.clear();
    if (linkFont != nullptr) {
        DeleteObject(linkFont);
    }
    if (theMainWindow == this) {
        theMainWindow = nullptr;
    }
}

HWND MainWindow::createMainWindow() {
    // COLOR_BTNFACE + 1 is how a system colour is given as a class brush.
    if (!registerWindowClass(reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
        return nullptr;
    }
    return create(0, "Crumblewick", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr);
}

void MainWindow::onCreate() {
    HINSTANCE module = GetModuleHandleA(nullptr);
    mainMenu = loadTranslatedMenu(IDR_MAIN_MENU);
    stopMenu = loadTranslatedMenu(IDR_STOP_MENU);
    SetMenu(window, mainMenu);

    statusBar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", window, kStatusBarId);

    // Without its bitmap the toolbar still works, with empty buttons.
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageA(module, MAKEINTRESOURCEA(kToolbarBitmap), IMAGE_BITMAP, 0, 0,
                   LR_SHARED | LR_LOADMAP3DCOLORS | LR_DEFAULTSIZE | LR_LOADTRANSPARENT));
    // With no strip the image count is 0. The strip holds nine 16-pixel images, so the width
    // passed is 144.
    toolbar = CreateToolbarEx(
        window, WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, kToolbarId,
        strip != nullptr ? kToolbarImages : 0, nullptr, reinterpret_cast<UINT_PTR>(strip),
        kToolbarButtons, sizeof kToolbarButtons / sizeof kToolbarButtons[0], kToolbarImageSize,
        kToolbarImageSize, kToolbarImageSize * kToolbarImages, kToolbarImageSize, sizeof(TBBUTTON));

    listHandle =
        CreateWindowExA(0, "SysListView32", "",
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT |
                            LVS_SHOWSELALWAYS | LVS_ALIGNLEFT,
                        0, 0, 400, 200, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), module, nullptr);
    // fileList gets the list control before its columns and image lists are set up.
    listControl = std::make_unique<ListViewControl>(listHandle);
    fileList->init(listControl.get());
    fileList->insertColumns();
    fileList->statusLine = &statusLine;
    fileList->setupImageLists();

    popupMenu = loadTranslatedMenu(IDR_CONTEXT_MENU);
    noSaveLoad = hasNoSaveLoad(arguments) ? 1 : 0;
    SettingsPass pass{arguments,       options, *fileList, windowPlacement,
                      noSaveLoad != 0, this,    nullptr};
    // Settings come in once every child exists, and before the list styles and command states are
    // applied from the options.
    exchangeSettings(pass, 0);
    SetFocus(listHandle);
    initHtmlReportFile(htmlReport);
    fileList->setExtendedStyle(kStyleFullRowSelect | kStyleHeaderDragDrop, true);
    applyListStyles();
    findMessage = FindDialog::findMessage();
    updateCommandStates(nullptr);

    // Right edges of the two status parts: status text up to x 450, then the link part up to 1024.
    const int edges[] = {450, 1024};
    SendMessageA(statusBar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    // Part 1 is owner-drawn, so the status bar leaves its painting to the owner window.
    SendMessageA(statusBar, SB_SETTEXTA, 1 | SBT_OWNERDRAW, 0);
    DragAcceptFiles(window, TRUE);
    applyAlwaysOnTop();
    // Joining the chain sends WM_DRAWCLIPBOARD before it returns; the field
    // is none until then, so that message is passed to nobody.
    nextClipboardViewer = nullptr;
    nextClipboardViewer = SetClipboardViewer(window);
}

void MainWindow::onSize() {
    // Size messages that arrive while `created` is 0 skip the layout.
    if (created != 0) {
        layoutChildren();
    }
}

void MainWindow::layoutChildren() {
    RECT client;
    RECT bar;
    RECT status;
    GetClientRect(window, &client);
    GetWindowRect(toolbar, &bar);
    GetWindowRect(statusBar, &status);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // Both heights include one extra pixel. Example: a 640 x 480 client with a 28-pixel toolbar
    // and a 20-pixel status bar gives heights 29 and 21, so the list sits at y 29 and measures 640
    // x 430.
    const int toolbarHeight = bar.bottom - bar.top + 1;
    const int statusHeight = status.bottom - status.top + 1;
    // A failed DeferWindowPos returns null and ends the batch, so the later steps are skipped and
    // nothing moves.
    HDWP batch = BeginDeferWindowPos(3);
    if (batch != nullptr) {
        batch = DeferWindowPos(batch, toolbar, nullptr, 0, 0, width, toolbarHeight, SWP_NOZORDER);
    }
    if (batch != nullptr) {
        // SWP_NOMOVE ignores the given position; only the status bar's size is set here.
        batch = DeferWindowPos(batch, statusBar, nullptr, 0, height - statusHeight + 1, width,
                               statusHeight, SWP_NOZORDER | SWP_NOMOVE);
    }
    if (batch != nullptr) {
        batch = DeferWindowPos(batch, listHandle, nullptr, 0, toolbarHeight, width,
                               height - toolbarHeight - statusHeight, SWP_NOZORDER);
    }
    if (batch != nullptr) {
        EndDeferWindowPos(batch);
    }
}

void MainWindow::applyListStyles() {
    const uint32_t style = listControl->extendedStyle();
    // Other extended style bits are kept; only grid lines and info tips follow the options.
    uint32_t wanted = style & ~(kStyleGridLines | kStyleInfoTip);
    if (options.showGridLines != 0) {
        wanted |= kStyleGridLines;
    }
    if (options.showInfoTip != 0) {
        wanted |= kStyleInfoTip;
    }
    listControl->setExtendedStyle(wanted);
}

void MainWindow::applyAlwaysOnTop() {
    SetWindowPos(window, options.alwaysOnTop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE);
}

void MainWindow::drawLink(const DRAWITEMSTRUCT& item) {
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(0, 0, 255));
    HGDIOBJ previous = SelectObject(item.hDC, linkFont);
    RECT area = item.rcItem;
    // A left margin of 5 keeps the caption off the part's left edge.
    DRAWTEXTPARAMS margins = {sizeof margins, 0, 5, 0, 0};
    DrawTextExA(item.hDC, linkCaption, -1, &area, DT_VCENTER, &margins);
    // The previous font is put back before the DC is returned.
    SelectObject(item.hDC, previous);
}

void MainWindow::readPlacement(WindowPlacement& placement) {
    WINDOWPLACEMENT current = {};
    current.length = sizeof current;
    // On failure the stored placement is left as it was.
    if (!GetWindowPlacement(window, &current)) {
        return;
    }
    placement.length = sizeof(WindowPlacement);
    placement.flags = static_cast<int32_t>(current.flags);
    placement.showCommand = static_cast<int32_t>(current.showCmd);
    placement.minimizedX = current.ptMinPosition.x;
    placement.minimizedY = current.ptMinPosition.y;
    placement.maximizedX = current.ptMaxPosition.x;
    placement.maximizedY = current.ptMaxPosition.y;
    placement.left = current.rcNormalPosition.left;
    placement.top = current.rcNormalPosition.top;
    placement.right = current.rcNormalPosition.right;
    placement.bottom = current.rcNormalPosition.bottom;
}

void MainWindow::applyWindowPosition(const WindowPlacement& placement) {
    // A saved position is used only when isUsableWindowPosition accepts it for the primary
    // screen's size; both position and size come from the normal rectangle.
    if (!isUsableWindowPosition(placement, GetSystemMetrics(SM_CXSCREEN),
                                GetSystemMetrics(SM_CYSCREEN))) {
        return;
    }
    SetWindowPos(window, nullptr, placement.left, placement.top, placement.right - placement.left,
                 placement.bottom - placement.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void StatusBarLine::show(const char* text) {
    if (owner.statusBar == nullptr) {
        return;
    }
    // The text is always kept, so showLatest can later show one the throttle held back.
    latest = text;
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: lastShown 0xFFFFFF00 and now
    // 0x100 give 0x200.
    if (!shownAny || now - lastShown >= kShowInterval) {
        lastShown = now;
        display();
    }
}

void StatusBarLine::finish() {
    // The next show is displayed at once, whatever the interval.
    shownAny = false;
}

void StatusBarLine::showLatest() {
    // After finish, nothing is shown here until show runs again.
    if (owner.statusBar != nullptr && shownAny) {
        display();
    }
}

void StatusBarLine::display() {
    shownAny = true;
    SendMessageA(owner.statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(latest.c_str()));
}
