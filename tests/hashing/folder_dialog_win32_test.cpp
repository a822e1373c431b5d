/*
 * Drives FolderDialog through Scripted<FolderDialog>, whose script runs while the modal dialog is
 * up, works its controls with ordinary Win32 messages, and ends it with OK or Cancel; the checks
 * run once doModal has returned. OK must read the path box and the subfolder box back into
 * folderPath and addSubFolders, and Cancel must leave both alone. The browse tests share one
 * global, pickerAnswer, with a thread timer: browseAnswering sets it before clicking Browse,
 * because that click does not return until the folder picker closes. While the picker's own loop
 * runs, it dispatches the timer, which finds the picker and answers it. The resize test queues
 * real mouse input and pumps messages so the system's sizing loop can act on it.
 */
#include "hashing/folder_dialog_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <string>

#include "lang/string_cache.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/scripted_dialog_win32.h"
#include "support/temp_dir.h"

namespace {

using ScriptedFolder = Scripted<FolderDialog>;

// Text longer than the 512-byte buffer comes back cut short.
std::string textOf(HWND dialog, int id) {
    char text[512] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool isChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// BM_CLICK is sent, not posted, so the call returns only once the button's handling is over; for
// the browse button that includes the whole life of the picker.
void click(HWND dialog, int id) {
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

// The screen rectangle is mapped into the dialog's client coordinates, read as two POINTs so both
// corners convert. A control's place is then measured from the dialog itself, so before and after
// rectangles differ only by what the layout did.
RECT placeOf(HWND dialog, int id) {
    RECT bounds;
    GetWindowRect(GetDlgItem(dialog, id), &bounds);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// Handles this thread's messages for a while, as the dialog's own loop would.
void pumpFor(DWORD milliseconds) {
    // The unsigned subtraction still gives the right elapsed time if the tick count wraps past its
    // maximum between the two reads.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Sleeping between passes keeps the loop from spinning while nothing is queued; a message
        // that arrives waits at most about 10 ms.
        Sleep(10);
    }
}

TEST(FolderDialogTest, ShowsTheFieldsAndReadsTheTypedOnesBackOnOk) {
    // A path outside ASCII checks that the bytes put in the box come back unchanged in folderPath.
    const std::string typed = ansiFromUtf8("D:\\相片\\二〇二六");
    ScriptedFolder dialog;
    std::strcpy(dialog.folderPath, "C:\\start");
    dialog.addSubFolders = true;
    std::string shown;
    bool shownChecked = false;
    bool pathHasFocus = false;
    // The script only records what it sees while the dialog is open; the expectations run after
    // doModal has ended the dialog.
    dialog.script = [&](ScriptedFolder& d) {
        shown = textOf(d.window, IDC_FOLDER_PATH);
        shownChecked = isChecked(d.window, IDC_FOLDER_SUBFOLDERS);
        pathHasFocus = GetFocus() == GetDlgItem(d.window, IDC_FOLDER_PATH);
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, typed.c_str());
        // The box starts checked, so one click clears it and addSubFolders must come back false.
        click(d.window, IDC_FOLDER_SUBFOLDERS);
        click(d.window, IDOK);
    };
    // doModal gives true for OK.
    EXPECT_TRUE(dialog.doModal(nullptr));
    EXPECT_EQ(shown, "C:\\start");
    EXPECT_TRUE(shownChecked);
    EXPECT_TRUE(pathHasFocus);
    EXPECT_EQ(std::string(dialog.folderPath), typed);
    EXPECT_FALSE(dialog.addSubFolders);
}

// Both the path and the check box are changed before Cancel, so either field changing afterwards
// would show that Cancel read them back.
TEST(FolderDialogTest, CancelLeavesTheFields) {
    ScriptedFolder dialog;
    std::strcpy(dialog.folderPath, "C:\\keep");
    dialog.addSubFolders = false;
    dialog.script = [](ScriptedFolder& d) {
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, "D:\\thrown away");
        click(d.window, IDC_FOLDER_SUBFOLDERS);
        click(d.window, IDCANCEL);
    };
    EXPECT_FALSE(dialog.doModal(nullptr));
    EXPECT_STREQ(dialog.folderPath, "C:\\keep");
    EXPECT_FALSE(dialog.addSubFolders);
}

TEST(FolderDialogTest, APathIsKeptToItsLimit) {
    // Typed text stops at the limit; text put in by other means is cut when
    // it is read back, never written past the field.
    const std::string full(FolderDialog::kMaxPathLength, 'a');
    // 40 characters over the limit, so a read that copied the whole text would pass the end of
    // folderPath.
    const std::string tooLong(FolderDialog::kMaxPathLength + 40, 'b');
    ScriptedFolder dialog;
    std::strcpy(dialog.folderPath, full.c_str());
    std::string shown;
    std::string afterTyping;
    dialog.script = [&](ScriptedFolder& d) {
        shown = textOf(d.window, IDC_FOLDER_PATH);
        HWND path = GetDlgItem(d.window, IDC_FOLDER_PATH);
        // The caret goes to the end of a full box and one character is typed; the box's limit must
        // turn it away, leaving afterTyping equal to full.
        SendMessageA(path, EM_SETSEL, full.size(), full.size());
        SendMessageA(path, WM_CHAR, 'x', 0);
        afterTyping = textOf(d.window, IDC_FOLDER_PATH);
        // Text set this way is not held to the box's typing limit, so the read on OK must cut it;
        // folderPath keeps the first kMaxPathLength characters.
        SetWindowTextA(path, tooLong.c_str());
        click(d.window, IDOK);
    };
    ASSERT_TRUE(dialog.doModal(nullptr));
    EXPECT_EQ(shown, full);
    EXPECT_EQ(afterTyping, full);
    EXPECT_EQ(std::string(dialog.folderPath), tooLong.substr(0, FolderDialog::kMaxPathLength));
}

// Answers the folder picker the browse button opens over `owner`: notes the
// texts it shows and presses `button`.
struct PickerAnswer {
    // The dialog window the picker must be owned by; answerPicker skips windows with any other
    // owner.
    HWND owner = nullptr;
    int button = IDCANCEL;
    // Set once the picker is answered, which also stops the timer from looking again.
    bool seen = false;
    // Counts the timer ticks spent waiting for selectedName; at 50 ticks of 100 ms the wait ends
    // after about five seconds.
    int sightings = 0;
    // When set, the picker is answered once its tree shows this folder
    // selected; after about five seconds without it, with Cancel when
    // `cancelIfNotSelected` is set, else with `button` (a wrong start then
    // fails).
    std::string selectedName;
    bool cancelIfNotSelected = false;
    // Whether the last look at the tree found selectedName selected.
    bool selectedSeen = false;
    // The text of every child window of the answered picker, one per line.
    std::string texts;
};

// The text of the item the picker's folder tree has selected.
std::string selectedTreeText(HWND picker) {
    // FindWindowExA searches only the picker's direct children; with no tree found, or nothing
    // selected, the result is an empty string.
    HWND tree = FindWindowExA(picker, nullptr, "SysTreeView32", nullptr);
    HTREEITEM item = tree != nullptr ? TreeView_GetSelection(tree) : nullptr;
    char text[MAX_PATH] = "";
    if (item != nullptr) {
        TVITEMA data = {};
        data.mask = TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        // The limit is MAX_PATH characters, the size of text.
        data.cchTextMax = sizeof text;
        SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    }
    return text;
}
// Global because neither the timer callback nor answerPicker receives a pointer to the answer; it
// is set only for the span of browseAnswering and null otherwise, when lookForPicker does nothing.
PickerAnswer* pickerAnswer = nullptr;

// Appends one line per child; returning TRUE keeps the enumeration going over every child.
BOOL CALLBACK collectText(HWND child, LPARAM context) {
    char text[512] = "";
    GetWindowTextA(child, text, sizeof text);
    *reinterpret_cast<std::string*>(context) += std::string(text) + "\n";
    return TRUE;
}

// A window counts as the picker only if it is visible, is not the dialog itself, is owned by the
// dialog and has the standard dialog class; every other window is skipped by returning TRUE.
BOOL CALLBACK answerPicker(HWND window, LPARAM) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (window == pickerAnswer->owner || !IsWindowVisible(window) ||
        GetWindow(window, GW_OWNER) != pickerAnswer->owner || lstrcmpA(className, "#32770") != 0) {
        return TRUE;
    }
    // The picker moves to its start folder after it shows; answered too soon
    // it could still be at the desktop.
    int button = pickerAnswer->button;
    // With no name to wait for, the picker is answered on the first tick that finds it.
    if (!pickerAnswer->selectedName.empty()) {
        pickerAnswer->selectedSeen = selectedTreeText(window) == pickerAnswer->selectedName;
        // Returning FALSE without setting seen ends this enumeration but leaves the timer running,
        // so the tree is looked at again 100 ms later; on the 50th sighting the wait ends and the
        // answer goes ahead.
        if (!pickerAnswer->selectedSeen && ++pickerAnswer->sightings < 50) {
            return FALSE;
        }
        if (!pickerAnswer->selectedSeen && pickerAnswer->cancelIfNotSelected) {
            button = IDCANCEL;
        }
    }
    // seen is set before the button is pressed so that lookForPicker kills the timer on return.
    pickerAnswer->seen = true;
    EnumChildWindows(window, collectText, reinterpret_cast<LPARAM>(&pickerAnswer->texts));
    // The command is posted, so the picker handles it in its own loop after this callback has
    // returned; the button's handle goes in lParam as a real click would send it.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
    // FALSE stops the enumeration after the first picker found, so it is answered only once.
    return FALSE;
}

// Runs from whichever loop dispatches this thread's messages, which while Browse is held is the
// picker's modal loop; the timer dies once the picker has been answered.
void CALLBACK lookForPicker(HWND, UINT, UINT_PTR timer, DWORD) {
    if (pickerAnswer != nullptr && !pickerAnswer->seen) {
        EnumThreadWindows(GetCurrentThreadId(), answerPicker, 0);
        if (pickerAnswer->seen) {
            KillTimer(nullptr, timer);
        }
    }
}

// Clicks the browse button and lets the picker be answered; the path box's
// text afterwards.
std::string browseAnswering(FolderDialog& d, PickerAnswer& answer) {
    answer.owner = d.window;
    pickerAnswer = &answer;
    // The timer has to exist before the click, because click does not return until the picker has
    // closed.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, lookForPicker);
    click(d.window, IDC_FOLDER_BROWSE);
    // Killed again in case the callback never did; pickerAnswer is then cleared so no later tick
    // reads an answer that has gone.
    KillTimer(nullptr, timer);
    pickerAnswer = nullptr;
    return textOf(d.window, IDC_FOLDER_PATH);
}

// Wine's picker now and then stays at the desktop instead of moving to its
// start folder, also with nothing else running; it is then cancelled and
// opened again, so only a start that is wrong every time fails.
std::string browseUntilSelected(FolderDialog& d, PickerAnswer& answer) {
    // Three tries may cancel a picker that stayed at the desktop; the fourth answers with
    // answer.button whatever it shows.
    constexpr int kAttempts = 4;
    std::string after;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Each try starts from a fresh copy, so the sightings, texts and seen of a cancelled try
        // do not carry into the next.
        PickerAnswer tried = answer;
        tried.cancelIfNotSelected = attempt < kAttempts;
        after = browseAnswering(d, tried);
        // answer takes the result of the try that found the selection, or of the last one.
        if (tried.selectedSeen || attempt == kAttempts) {
            answer = tried;
            break;
        }
    }
    return after;
}

TEST(FolderDialogTest, BrowseStartsAtThePathAndShowsTheChoice) {
    TempDir dir;
    const std::string start = dir.makeDir("start here");
    ScriptedFolder dialog;
    std::strcpy(dialog.folderPath, "C:\\before");
    PickerAnswer answer;
    answer.button = IDOK;
    answer.selectedName = "start here";
    std::string after;
    dialog.script = [&](ScriptedFolder& d) {
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, start.c_str());
        // The path box holds the new folder before Browse, so the picker should start there; its
        // tree must show "start here" selected before it is answered with OK.
        after = browseUntilSelected(d, answer);
        click(d.window, IDCANCEL);
    };
    EXPECT_FALSE(dialog.doModal(nullptr));
    EXPECT_TRUE(answer.seen);
    // The picker must show the program's own "select folder" text.
    EXPECT_NE(answer.texts.find(getString(IDS_SELECT_FOLDER)), std::string::npos) << answer.texts;
    // Compared without regard to case, since the picker may return the folder's name in another
    // case.
    EXPECT_EQ(lstrcmpiA(after.c_str(), start.c_str()), 0) << after;
    // The choice is in the box only; Cancel still leaves the field.
    EXPECT_STREQ(dialog.folderPath, "C:\\before");
}

TEST(FolderDialogTest, ACancelledBrowseLeavesThePath) {
    TempDir dir;
    const std::string start = dir.makeDir("stay");
    ScriptedFolder dialog;
    std::strcpy(dialog.folderPath, start.c_str());
    dialog.addSubFolders = true;
    PickerAnswer answer;
    answer.button = IDCANCEL;
    std::string after;
    dialog.script = [&](ScriptedFolder& d) {
        // No selectedName is set, so the picker is cancelled on the first tick that finds it.
        after = browseAnswering(d, answer);
        click(d.window, IDOK);
    };
    EXPECT_TRUE(dialog.doModal(nullptr));
    EXPECT_TRUE(answer.seen);
    // A cancelled picker leaves the box as it was, and OK then reads that same text into
    // folderPath.
    EXPECT_EQ(after, start);
    EXPECT_EQ(std::string(dialog.folderPath), start);
    EXPECT_TRUE(dialog.addSubFolders);
}

// Checks the change of each edge on its own, so a control that moved and one that grew are told
// apart.
void expectMoved(const RECT& before, const RECT& after, int dLeft, int dTop, int dRight,
                 int dBottom) {
    EXPECT_EQ(after.left - before.left, dLeft);
    EXPECT_EQ(after.top - before.top, dTop);
    EXPECT_EQ(after.right - before.right, dRight);
    EXPECT_EQ(after.bottom - before.bottom, dBottom);
}

TEST(FolderDialogTest, ResizingMovesTheControlsAndStopsAtTheMinimum) {
    // moveX and moveY move the whole control with the right or bottom edge; growX and growY move
    // only its right or bottom side, stretching it.
    struct Case {
        int id;
        int moveX, moveY, growX, growY;
    };
    const Case cases[] = {
        {IDC_FOLDER_PATH, 0, 0, 1, 0},
        {IDC_FOLDER_BROWSE, 1, 0, 0, 0},
        {IDC_FOLDER_SUBFOLDERS, 0, 0, 0, 0},
        {IDOK, 1, 1, 0, 0},
        {IDCANCEL, 1, 1, 0, 0},
    };
    // The number of controls checked, five here.
    constexpr int kCount = sizeof cases / sizeof cases[0];
    ScriptedFolder dialog;
    RECT before[kCount];
    RECT after[kCount];
    RECT dragged = {};
    dialog.script = [&](ScriptedFolder& d) {
        for (int i = 0; i < kCount; ++i) {
            before[i] = placeOf(d.window, cases[i].id);
        }
        RECT outer;
        GetWindowRect(d.window, &outer);
        // Grows the window by 120 by 60 pixels while keeping its place, so each control should
        // shift by those amounts or by none.
        SetWindowPos(d.window, nullptr, 0, 0, outer.right - outer.left + 120,
                     outer.bottom - outer.top + 60, SWP_NOMOVE | SWP_NOZORDER);
        for (int i = 0; i < kCount; ++i) {
            after[i] = placeOf(d.window, cases[i].id);
        }
        // The user drags the bottom-right corner far up and to the left. The
        // whole drag is queued first: the press starts the sizing loop, which
        // takes the rest from the queue.
        GetWindowRect(d.window, &outer);
        // Absolute input is given on a 0 to 65535 scale over the screen; adding half the screen
        // size rounds to the nearest step. With a width of 1920, x = 960 gives (62914560 + 960) /
        // 1920 = 32768.
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
        const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
        auto absolute = [&](int x, int y) {
            INPUT input = {};
            input.type = INPUT_MOUSE;
            input.mi.dx = (x * 65536 + screenWidth / 2) / screenWidth;
            input.mi.dy = (y * 65536 + screenHeight / 2) / screenHeight;
            input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            return input;
        };
        // The pointer first goes to a spot 2 pixels inside the bottom-right corner, on the sizing
        // border; the press comes at that same spot, then the pointer moves to 20 and then 10
        // pixels inside the top-left corner, and the release comes at the last spot.
        INPUT drag[5] = {
            absolute(outer.right - 2, outer.bottom - 2),
            absolute(outer.right - 2, outer.bottom - 2), absolute(outer.left + 20, outer.top + 20),
            absolute(outer.left + 10, outer.top + 10), absolute(outer.left + 10, outer.top + 10)};
        drag[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
        drag[4].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
        SendInput(5, drag, sizeof drag[0]);
        // Pumping lets the press reach the window; the sizing loop it starts then takes the rest
        // of the queued input.
        pumpFor(500);
        GetWindowRect(d.window, &dragged);
        click(d.window, IDCANCEL);
    };
    dialog.doModal(nullptr);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(cases[i].id);
        const Case& c = cases[i];
        // Left and top move only for a moved control, while right and bottom move for a moved or a
        // grown one. For the path box {0, 0, 1, 0} that gives 0, 0, 120, 0; for OK {1, 1, 0, 0} it
        // gives 120, 60, 120, 60.
        expectMoved(before[i], after[i], 120 * c.moveX, 60 * c.moveY, 120 * (c.moveX | c.growX),
                    60 * (c.moveY | c.growY));
    }
    // The drag asks for a window only about 10 pixels across, so both sizes must stop at the
    // minimum instead.
    EXPECT_EQ(dragged.right - dragged.left, FolderDialog::kMinimumWidth);
    EXPECT_EQ(dragged.bottom - dragged.top, FolderDialog::kMinimumHeight);
}

}  // namespace
