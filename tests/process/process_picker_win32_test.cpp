/*
 * Tests the process picker dialog and its parts: ProcessItem's column texts and ordering,
 * ProcessList's icon lookup, and the modal ProcessPicker with the processes really running. Each
 * dialog test keeps a cmd.exe child alive through the fixture, so there is always a known process
 * with a known path to find. While the dialog is up, a script reads the list view through
 * list-view messages, clicks headers, rows and buttons as a user would, then ends it with OK or
 * Cancel. After doModal returns, the test checks what the picker kept: processChosen, processId,
 * processPath and sortSetting, the last holding a column number with kSortDescending added for
 * descending order.
 */
#include "process/process_picker_win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/text_compare.h"
#include "process/process_api.h"
#include "reportlist/list_view_control_win32.h"
#include "resource_ids.h"
#include "support/ansi_from_utf8.h"
#include "support/child_process_win32.h"
#include "support/scripted_dialog_win32.h"

namespace {

using ScriptedPicker = Scripted<ProcessPicker>;

// Column 0 is the id in decimal, 0 and 4294967295 included; column 1 is what follows the last
// slash of either kind, empty when the path ends in one; column 2 is the full path; any other
// column, negative too, gives an empty text.
TEST(ProcessItemTest, ColumnTexts) {
    struct Case {
        const char* path;
        uint32_t id;
        int column;
        const char* text;
    };
    const Case cases[] = {
        {"C:\\Windows\\notepad.exe", 4294967295u, 0, "4294967295"},
        {"C:\\Windows\\notepad.exe", 0, 0, "0"},
        {"C:\\Windows\\notepad.exe", 7, 1, "notepad.exe"},
        {"C:/tools/mixed\\last/run.exe", 7, 1, "run.exe"},
        {"bare.exe", 7, 1, "bare.exe"},
        {"C:\\ends\\", 7, 1, ""},
        {"C:\\Windows\\notepad.exe", 7, 2, "C:\\Windows\\notepad.exe"},
        {"C:\\Windows\\notepad.exe", 7, 3, ""},
        {"C:\\Windows\\notepad.exe", 7, -1, ""},
    };
    for (const Case& c : cases) {
        ProcessItem item;
        std::strcpy(item.path, c.path);
        item.processId = c.id;
        char buffer[64];
        // Filling the buffer first shows the result is what getColumnText wrote, not what the
        // buffer held.
        std::memset(buffer, 'z', sizeof buffer);
        EXPECT_STREQ(item.getColumnText(c.column, buffer), c.text) << c.path << " " << c.column;
    }
}

// Column 0 compares ids as unsigned numbers and returns -1, 0 or 1; 0x80000000 above 9 shows no
// signed comparison. Every other column returns kCompareTexts, leaving the comparison to the
// column texts.
TEST(ProcessItemTest, IdsCompareAsNumbersOtherColumnsAsText) {
    ProcessItem nine;
    nine.processId = 9;
    ProcessItem ten;
    ten.processId = 10;
    ProcessItem big;
    big.processId = 0x80000000u;
    EXPECT_EQ(nine.compare(0, ten), -1);
    EXPECT_EQ(ten.compare(0, nine), 1);
    EXPECT_EQ(ten.compare(0, ten), 0);
    EXPECT_EQ(big.compare(0, nine), 1);
    EXPECT_EQ(nine.compare(1, ten), kCompareTexts);
    EXPECT_EQ(nine.compare(2, ten), kCompareTexts);
}

// A program with its own icon gets it added to the small image list, and the index returned is the
// list's count before the add; an empty path, a missing file or a file without an icon falls back
// to index 0 and adds nothing.
TEST(ProcessListTest, ItemIconsFallBackToImageZero) {
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    ASSERT_NE(images, nullptr);
    // Gives the list one image so the fallback index 0 exists.
    ImageList_SetImageCount(images, 1);
    ProcessList list;
    list.smallImages = images;
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, MAX_PATH);
    struct Case {
        std::string path;
        bool ownIcon;
    };
    const Case cases[] = {
        {"", false},
        {std::string(system) + "\\no such program.exe", false},
        {std::string(system) + "\\kernel32.dll", false},
        {std::string(system) + "\\notepad.exe", true},
    };
    for (const Case& c : cases) {
        ProcessItem item;
        std::strcpy(item.path, c.path.c_str());
        const int before = ImageList_GetImageCount(images);
        const int index = list.getItemImage(item);
        if (c.ownIcon) {
            EXPECT_EQ(index, before) << c.path;
            EXPECT_EQ(ImageList_GetImageCount(images), before + 1) << c.path;
        } else {
            EXPECT_EQ(index, 0) << c.path;
            EXPECT_EQ(ImageList_GetImageCount(images), before) << c.path;
        }
        // An item that has its image keeps it.
        item.imageIndex = 5;
        // getItemImage returns an index the item already holds without looking it up again.
        EXPECT_EQ(list.getItemImage(item), 5);
    }
    ImageList_Destroy(images);
}

struct Row {
    std::string id;
    std::string name;
    std::string path;
    bool selected;
};

// Reads one cell through LVM_GETITEMTEXTA; the buffer starts empty so a failed message gives "",
// and 300 bytes hold a 260-byte path.
std::string cellText(HWND list, int row, int column) {
    char text[300] = "";
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

// What the list shows, row by row.
std::vector<Row> rowsOf(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_PROCESS_LIST);
    std::vector<Row> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        // The selection is read from the row's state, masked to LVIS_SELECTED.
        const bool selected =
            SendMessageA(list, LVM_GETITEMSTATE, r, LVIS_SELECTED) & LVIS_SELECTED;
        rows.push_back(
            {cellText(list, r, 0), cellText(list, r, 1), cellText(list, r, 2), selected});
    }
    return rows;
}

// Finds a row by the decimal text of the id in column 0; -1 when no row has it.
int rowOfId(const std::vector<Row>& rows, uint32_t id) {
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].id == std::to_string(id)) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

std::vector<int> selectedRows(const std::vector<Row>& rows) {
    std::vector<int> selected;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].selected) {
            selected.push_back(static_cast<int>(r));
        }
    }
    return selected;
}

// Reads a column's header text; the mask asks for the text alone.
std::string headerText(HWND dialog, int column) {
    char text[64] = "";
    LVCOLUMNA def = {};
    def.mask = LVCF_TEXT;
    def.pszText = text;
    def.cchTextMax = sizeof text;
    SendDlgItemMessageA(dialog, IDC_PROCESS_LIST, LVM_GETCOLUMNA, column,
                        reinterpret_cast<LPARAM>(&def));
    return text;
}

// A click on a column header, as the mouse gives it.
void clickHeader(HWND dialog, int column) {
    HWND list = GetDlgItem(dialog, IDC_PROCESS_LIST);
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    RECT bounds = {};
    SendMessageA(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&bounds));
    const LPARAM at =
        MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(header, WM_LBUTTONUP, 0, at);
}

// A click (or double click) on a row's first cell, as the mouse gives it.
void clickRow(HWND dialog, int row, bool twice) {
    HWND list = GetDlgItem(dialog, IDC_PROCESS_LIST);
    SendMessageA(list, LVM_ENSUREVISIBLE, row, FALSE);
    RECT bounds = {};
    bounds.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    const LPARAM at = MAKELPARAM(bounds.left + 4, (bounds.top + bounds.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    // A double click follows the order the mouse gives: down, up, double-click, up.
    if (twice) {
        SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(list, WM_LBUTTONUP, 0, at);
    }
}

// BM_CLICK presses the button as a user would, so the dialog gets the button's command.
void click(HWND dialog, int id) {
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

// Each test starts its own cmd.exe child; the path processPathOf gives is the one the picker's
// list is expected to show for it.
class ProcessPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(child.isStarted());
        ASSERT_TRUE(processPathOf(child.id(), childPath));
    }

    ChildProcess child{systemProgram("cmd.exe")};
    char childPath[260] = "";
};

// The headers must be the dialog's texts converted to the ANSI code page; the test process must
// not be listed, the child must be, with its path and the name cmd.exe ignoring case, and at least
// one image must exist. Cancel makes doModal return false.
TEST_F(ProcessPickerTest, ListsTheRunningProcessesButNotItsOwn) {
    ScriptedPicker picker;
    std::vector<Row> rows;
    std::string headers[3];
    int images = 0;
    picker.script = [&](ScriptedPicker& d) {
        rows = rowsOf(d.window);
        for (int c = 0; c < 3; ++c) {
            headers[c] = headerText(d.window, c);
        }
        images = ImageList_GetImageCount(d.list.smallImages);
        click(d.window, IDCANCEL);
    };
    EXPECT_FALSE(picker.doModal(nullptr));
    EXPECT_EQ(headers[0], ansiFromUtf8("程式 ID"));
    EXPECT_EQ(headers[1], ansiFromUtf8("程式名稱"));
    EXPECT_EQ(headers[2], ansiFromUtf8("程式路徑"));
    EXPECT_EQ(rowOfId(rows, GetCurrentProcessId()), -1);
    const int row = rowOfId(rows, child.id());
    ASSERT_GE(row, 0);
    EXPECT_EQ(rows[static_cast<size_t>(row)].path, childPath);
    EXPECT_EQ(compareTextNoCase(rows[static_cast<size_t>(row)].name.c_str(), "cmd.exe"), 0);
    EXPECT_GE(images, 1);
    // Nothing to preselect: nothing is selected.
    EXPECT_TRUE(selectedRows(rows).empty());
}

// The stored id wins over the stored path; a path is compared ignoring case; an unknown id or path
// selects nothing. In every case the list gets the focus, and Cancel leaves processChosen false
// and processId as it was.
TEST_F(ProcessPickerTest, PreselectsTheLastChoice) {
    // Two processes of one program: a path picks the first of them in row order.
    ChildProcess second(systemProgram("cmd.exe"));
    ASSERT_TRUE(second.isStarted());
    struct Case {
        const char* name;
        uint32_t id;
        std::string path;
        bool child;
    };
    // An uppercase copy of the child's path, made by shifting ASCII letters only, so a match can
    // only come from a comparison that ignores case.
    std::string shouting = childPath;
    for (char& c : shouting) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    const Case cases[] = {
        {"by id", child.id(), "", true},
        {"by id before the path", child.id(), "C:\\no\\such.exe", true},
        {"by path in another case", 0, shouting, false},
        {"unknown id, no path", 0xFFFFFFF0u, "", false},
        {"unknown path", 0, "C:\\no\\such.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPicker picker;
        picker.processId = c.id;
        std::strcpy(picker.processPath, c.path.c_str());
        std::vector<Row> rows;
        bool listHasFocus = false;
        picker.script = [&](ScriptedPicker& d) {
            rows = rowsOf(d.window);
            listHasFocus = GetFocus() == GetDlgItem(d.window, IDC_PROCESS_LIST);
            click(d.window, IDCANCEL);
        };
        picker.doModal(nullptr);
        EXPECT_TRUE(listHasFocus);
        const std::vector<int> selected = selectedRows(rows);
        if (c.child) {
            ASSERT_EQ(selected.size(), 1u);
            EXPECT_EQ(rows[static_cast<size_t>(selected[0])].id, std::to_string(child.id()));
        } else if (!c.path.empty() && c.path == shouting) {
            // The first row in row order whose path matches.
            int first = -1;
            int matching = 0;
            for (size_t r = 0; r < rows.size(); ++r) {
                if (compareTextNoCase(rows[r].path.c_str(), shouting.c_str()) == 0) {
                    first = first < 0 ? static_cast<int>(r) : first;
                    ++matching;
                }
            }
            ASSERT_GE(matching, 2);
            EXPECT_EQ(selected, std::vector<int>{first});
        } else {
            EXPECT_TRUE(selected.empty());
        }
        // Cancel: nothing chosen, nothing changed.
        EXPECT_FALSE(picker.processChosen);
        EXPECT_EQ(picker.processId, c.id);
    }
}

// Ids are parsed as numbers, since text order would put "10" before "9".
bool idsAscending(const std::vector<Row>& rows) {
    for (size_t r = 1; r < rows.size(); ++r) {
        if (std::stoul(rows[r - 1].id) > std::stoul(rows[r].id)) {
            return false;
        }
    }
    return true;
}

bool namesAscending(const std::vector<Row>& rows) {
    for (size_t r = 1; r < rows.size(); ++r) {
        if (compareTextNoCase(rows[r - 1].name.c_str(), rows[r].name.c_str()) > 0) {
            return false;
        }
    }
    return true;
}

// From setting 0, ids ascending, a click on the same header reverses the order; a click on column
// 1 sorts names ascending. OK keeps the new setting 1. With no row selected, OK still makes
// doModal return true but chooses nothing: processChosen stays false, the id 0 and the path empty.
TEST_F(ProcessPickerTest, HeaderClicksSortAndOkKeepsTheSortSetting) {
    ChildProcess second(systemProgram("cmd.exe"));
    ASSERT_TRUE(second.isStarted());
    ScriptedPicker picker;
    picker.sortSetting = 0;
    std::vector<Row> byId;
    std::vector<Row> byIdDown;
    std::vector<Row> byName;
    picker.script = [&](ScriptedPicker& d) {
        byId = rowsOf(d.window);
        clickHeader(d.window, 0);
        byIdDown = rowsOf(d.window);
        clickHeader(d.window, 1);
        byName = rowsOf(d.window);
        click(d.window, IDOK);
    };
    EXPECT_TRUE(picker.doModal(nullptr));
    ASSERT_GE(byId.size(), 2u);
    EXPECT_TRUE(idsAscending(byId));
    std::vector<Row> reversed(byIdDown.rbegin(), byIdDown.rend());
    EXPECT_TRUE(idsAscending(reversed));
    EXPECT_TRUE(namesAscending(byName));
    EXPECT_EQ(picker.sortSetting, 1);
    // No row was selected: OK chose nothing.
    EXPECT_FALSE(picker.processChosen);
    EXPECT_EQ(picker.processId, 0u);
    EXPECT_STREQ(picker.processPath, "");
}

// A setting of column 2 with kSortDescending shows paths in descending order, ignoring case, and
// Cancel keeps the setting.
TEST_F(ProcessPickerTest, AStoredDescendingSortIsShown) {
    ScriptedPicker picker;
    picker.sortSetting = 2 | kSortDescending;
    std::vector<Row> rows;
    picker.script = [&](ScriptedPicker& d) {
        rows = rowsOf(d.window);
        click(d.window, IDCANCEL);
    };
    picker.doModal(nullptr);
    ASSERT_GE(rows.size(), 2u);
    for (size_t r = 1; r < rows.size(); ++r) {
        EXPECT_GE(compareTextNoCase(rows[r - 1].path.c_str(), rows[r].path.c_str()), 0);
    }
    EXPECT_EQ(picker.sortSetting, 2 | kSortDescending);
}

// Values 0x0FFF, -1 and 3 name no column of the three; the list must still hold the child, and the
// stored value must come back unchanged.
TEST_F(ProcessPickerTest, ADamagedStoredSortStillListsEveryProcess) {
    // The setting comes from the configuration file: a column that does not
    // exist sorts nothing but breaks nothing.
    for (const int32_t stored : {0x0FFF, -1, 3}) {
        SCOPED_TRACE(stored);
        ScriptedPicker picker;
        picker.sortSetting = stored;
        std::vector<Row> rows;
        picker.script = [&](ScriptedPicker& d) {
            rows = rowsOf(d.window);
            click(d.window, IDCANCEL);
        };
        picker.doModal(nullptr);
        EXPECT_GE(rowOfId(rows, child.id()), 0);
        EXPECT_EQ(picker.sortSetting, stored);
    }
}

// Sorting by column 2 and selecting the child, then Cancel, must leave the sort setting, the id
// and the stored path as they were, with nothing chosen.
TEST_F(ProcessPickerTest, CancelAfterSortingAndSelectingChangesNothing) {
    ScriptedPicker picker;
    picker.sortSetting = 1;
    std::strcpy(picker.processPath, "C:\\last\\choice.exe");
    picker.script = [&](ScriptedPicker& d) {
        clickHeader(d.window, 2);
        const int row = rowOfId(rowsOf(d.window), child.id());
        clickRow(d.window, row, false);
        click(d.window, IDCANCEL);
    };
    EXPECT_FALSE(picker.doModal(nullptr));
    EXPECT_EQ(picker.sortSetting, 1);
    EXPECT_FALSE(picker.processChosen);
    EXPECT_EQ(picker.processId, 0u);
    EXPECT_STREQ(picker.processPath, "C:\\last\\choice.exe");
}

// Both ways must choose the child with its id and path. A double click ends the dialog at once; OK
// needs its own click. Had the double click not ended the dialog, Cancel is clicked instead, so
// doModal returns false and the test fails there.
TEST_F(ProcessPickerTest, OkOrADoubleClickChoosesTheSelectedProcess) {
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "OK");
        ScriptedPicker picker;
        std::strcpy(picker.processPath, "C:\\last\\choice.exe");
        bool ended = false;
        picker.script = [&](ScriptedPicker& d) {
            const int row = rowOfId(rowsOf(d.window), child.id());
            clickRow(d.window, row, doubleClick);
            // An ended dialog is hidden at once.
            ended = !IsWindowVisible(d.window);
            if (!ended) {
                click(d.window, doubleClick ? IDCANCEL : IDOK);
            }
        };
        ASSERT_TRUE(picker.doModal(nullptr));
        EXPECT_TRUE(picker.processChosen);
        EXPECT_EQ(picker.processId, child.id());
        EXPECT_STREQ(picker.processPath, childPath);
        EXPECT_EQ(ended, doubleClick);
    }
}

// The control's screen rectangle is turned into dialog client coordinates; the two POINTs are its
// two corners.
RECT placeOf(HWND dialog, int id) {
    RECT bounds;
    GetWindowRect(GetDlgItem(dialog, id), &bounds);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// Making the dialog 60 pixels narrower and 40 taller must move the list's right and bottom edges
// by those amounts, keeping its left and top; both buttons move with the bottom-right corner on
// every edge. WM_GETMINMAXINFO must report the picker's minimum size.
TEST_F(ProcessPickerTest, TheListAndButtonsFollowTheSize) {
    struct Case {
        int id;
        int dLeft, dTop, dRight, dBottom;
    };
    const Case cases[] = {
        {IDC_PROCESS_LIST, 0, 0, -60, 40},
        {IDOK, -60, 40, -60, 40},
        {IDCANCEL, -60, 40, -60, 40},
    };
    ScriptedPicker picker;
    RECT before[3];
    RECT after[3];
    MINMAXINFO limits = {};
    picker.script = [&](ScriptedPicker& d) {
        for (int i = 0; i < 3; ++i) {
            before[i] = placeOf(d.window, cases[i].id);
        }
        RECT outer;
        GetWindowRect(d.window, &outer);
        // SWP_NOMOVE changes only the size, so every shift measured comes from the resize.
        SetWindowPos(d.window, nullptr, 0, 0, outer.right - outer.left - 60,
                     outer.bottom - outer.top + 40, SWP_NOMOVE | SWP_NOZORDER);
        for (int i = 0; i < 3; ++i) {
            after[i] = placeOf(d.window, cases[i].id);
        }
        SendMessageA(d.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        click(d.window, IDCANCEL);
    };
    picker.doModal(nullptr);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(after[i].left - before[i].left, cases[i].dLeft);
        EXPECT_EQ(after[i].top - before[i].top, cases[i].dTop);
        EXPECT_EQ(after[i].right - before[i].right, cases[i].dRight);
        EXPECT_EQ(after[i].bottom - before[i].bottom, cases[i].dBottom);
    }
    EXPECT_EQ(limits.ptMinTrackSize.x, ProcessPicker::kMinimumWidth);
    EXPECT_EQ(limits.ptMinTrackSize.y, ProcessPicker::kMinimumHeight);
}

}  // namespace
