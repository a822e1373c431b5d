/*
 * Edits a working copy of a report list's column layout through a modal dialog with one checkable
 * row per column, in display order. run takes the control's current layout into the copy, shows
 * the dialog, and only when it is accepted passes the copy to the list's applyLayout and repaints
 * the list. fillList builds the rows from the copy, and each row's parameter carries its column
 * id, so moves and checks follow the column. commit, reached through transferData when controls
 * are read back, turns row order and checks into positions and widths. The width field writes
 * straight into the copy for the single selected row; writingWidth keeps the dialog's own writes
 * from being parsed back.
 */
#include "reportlist/column_settings_dialog_win32.h"

#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "app/window_helpers_win32.h"
#include "reportlist/list_control.h"
#include "reportlist/list_view_control_win32.h"
#include "reportlist/report_list.h"
#include "resource_ids.h"

namespace {

// Title buffer size in characters, terminator included; readColumnTitle and exchangeRows size both
// their buffers and the control's read limits with it.
constexpr int kTitleSize = 256;
constexpr int kRowColumnWidth = 200;
// Three digits cap a typed width at 999, matching kMaxTypedWidth; onWidthEdited also rejects
// longer text itself.
constexpr int kWidthDigits = 3;
constexpr int kMaxTypedWidth = 999;
// A column shown without a width of its own gets this one on commit.
constexpr int kShownWidth = 100;

// The column's header title as the list's control shows it; the list's own
// title when the control is no list view. False when neither can be read.
bool readColumnTitle(ReportList& list, int column, char* title) {
    // Emptied first, so a false return leaves an empty title rather than stale text.
    title[0] = '\0';
    if (HWND listWindow = listWindowOf(list)) {
        LVCOLUMNA header = {};
        header.mask = LVCF_TEXT;
        header.pszText = title;
        header.cchTextMax = kTitleSize;
        if (SendMessageA(listWindow, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                         reinterpret_cast<LPARAM>(&header)) == 0) {
            return false;
        }
        // The control may fill the buffer to its last byte, so the final byte is forced to end the
        // string.
        title[kTitleSize - 1] = '\0';
        return true;
    }
    // Callers pass ids below layout.count, which takeLayout set from the list's columnCount.
    const char* own = list.columns[static_cast<size_t>(column)].title;
    if (own == nullptr) {
        return false;
    }
    std::snprintf(title, kTitleSize, "%s", own);
    return true;
}

// The column id fillList stored as the row's parameter, or -1 when the row cannot be read; callers
// also check the id against layout.count.
int rowColumn(HWND rows, int row) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (SendMessageA(rows, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) == 0) {
        return -1;
    }
    return static_cast<int>(item.lParam);
}

bool isChecked(HWND rows, int row) {
    return ListView_GetCheckState(rows, row) != FALSE;
}

bool isSelected(HWND rows, int row) {
    return ListView_GetItemState(rows, row, LVIS_SELECTED) != 0;
}

}  // namespace

// Taking the layout here gives the copy valid entries before run is ever called.
ColumnSettingsDialog::ColumnSettingsDialog(ReportList& reportList)
    : StandardDialog(IDD_COLUMN_SETTINGS), list(reportList) {
    takeLayout();
}

// reset starts every id at width 100 and position = id. The control's answer wins, then the list's
// stored entry. Example: with 5 columns, no control and a stored layout of 3, ids 3 and 4 keep
// width 100 at positions 3 and 4.
void ColumnSettingsDialog::takeLayout() {
    layout.reset(list.columnCount, list.listControl);
    for (int c = 0; c < layout.count; ++c) {
        int width = 0;
        int position = 0;
        ColumnLayoutEntry& entry = layout.entries[static_cast<size_t>(c)];
        if (list.listControl != nullptr && list.listControl->getColumn(c, width, position)) {
            entry = ColumnLayoutEntry{static_cast<int16_t>(width), static_cast<int16_t>(position)};
        } else if (c < list.layout.count) {
            entry = list.layout.entries[static_cast<size_t>(c)];
        }
    }
}

bool ColumnSettingsDialog::run(HWND owner) {
    // The user may have dragged or sized a header since the object was made.
    takeLayout();
    // Only an accepted dialog reaches the list; after Cancel the copy is dropped and the list
    // keeps its layout.
    const bool accepted = doModal(owner);
    HWND listWindow = listWindowOf(list);
    if (accepted) {
        list.applyLayout(layout);
        if (listWindow != nullptr) {
            // The whole list is invalidated with erase so every cell is redrawn at the new widths
            // and order.
            InvalidateRect(listWindow, nullptr, TRUE);
        }
    }
    if (listWindow != nullptr) {
        SetFocus(listWindow);
    }
    return accepted;
}

HWND ColumnSettingsDialog::rowList() const {
    return GetDlgItem(window, IDC_COLUMNS_LIST);
}

INT_PTR ColumnSettingsDialog::onInitDialog() {
    // The width field takes at most three characters.
    SendDlgItemMessageA(window, IDC_COLUMNS_WIDTH, EM_LIMITTEXT, kWidthDigits, 0);
    fillList();
    centerOnScreen(window);
    // The list has the focus already.
    return 0;
}

void ColumnSettingsDialog::fillList() {
    HWND rows = rowList();
    // Items and columns are both deleted first, so restoreDefaults can call this again without
    // duplicating rows or columns.
    ListView_DeleteAllItems(rows);
    ListView_SetExtendedListViewStyle(rows,
                                      LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Deleting column 0 until the call fails removes every column, whatever their count.
    while (ListView_DeleteColumn(rows, 0)) {
    }
    LVCOLUMNA single = {};
    single.mask = LVCF_WIDTH;
    single.cx = kRowColumnWidth;
    SendMessageA(rows, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&single));

    const int n = layout.count;
    char title[kTitleSize];
    // For each position p, every column at p gets a row, in id order. Example: positions {id0: 2,
    // id1: 0, id2: 1} give rows id1, id2, id0. A position outside 0..n-1 gives no row.
    for (int p = 0; p < n; ++p) {
        for (int c = 0; c < n; ++c) {
            ColumnLayoutEntry& entry = layout.entries[static_cast<size_t>(c)];
            // A column whose title cannot be read gets no row; commit later places it after the
            // rows.
            if (entry.position != p || !readColumnTitle(list, c, title)) {
                continue;
            }
            LVITEMA item = {};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = ListView_GetItemCount(rows);
            item.pszText = title;
            // The column id travels with the row through moves, so commit can map rows back to
            // columns.
            item.lParam = c;
            const int row = static_cast<int>(
                SendMessageA(rows, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
            if (row < 0) {
                continue;
            }
            ListView_SetCheckState(rows, row, entry.width > 0 ? TRUE : FALSE);
            // Only the copy's width changes; the row stays unchecked, so commit still writes 0
            // unless the user checks it.
            if (entry.width == 0) {
                entry.width =
                    static_cast<int16_t>(list.columns[static_cast<size_t>(c)].defaultWidth);
            }
        }
    }
    // Row 0, the first column in display order, starts selected and focused.
    ListView_SetItemState(rows, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(rows);
}

void ColumnSettingsDialog::restoreDefaults() {
    // A column whose default width is 0 comes back unchecked from fillList.
    for (int c = 0; c < layout.count; ++c) {
        layout.entries[static_cast<size_t>(c)] = ColumnLayoutEntry{
            static_cast<int16_t>(list.columns[static_cast<size_t>(c)].defaultWidth),
            static_cast<int16_t>(c)};
    }
    fillList();
}

// Example: with 4 columns and rows for ids 2, 0 and 3 (id 1 had no readable title), id 2 gets
// position 0, id 0 position 1, id 3 position 2 and id 1 position 3.
void ColumnSettingsDialog::commit() {
    HWND rows = rowList();
    const int count = ListView_GetItemCount(rows);
    // Marks the ids that got a row, so the loop below can place the rest.
    std::vector<bool> placed(static_cast<size_t>(layout.count), false);
    for (int r = 0; r < count; ++r) {
        const int c = rowColumn(rows, r);
        // A row whose parameter cannot be read, or names no column of the copy, is left out.
        if (c < 0 || c >= layout.count) {
            continue;
        }
        ColumnLayoutEntry& entry = layout.entries[static_cast<size_t>(c)];
        entry.position = static_cast<int16_t>(r);
        placed[static_cast<size_t>(c)] = true;
        // An unchecked row hides its column; a checked one keeps its typed or default width and
        // gets kShownWidth only when that width is 0.
        if (!isChecked(rows, r)) {
            entry.width = 0;
        } else if (entry.width == 0) {
            entry.width = kShownWidth;
        }
    }
    // A column that got no row goes after the rows, in id order: left at its
    // old place it could share a position with a row, and two columns at
    // the left edge would make the whole layout be refused.
    int next = count;
    for (int c = 0; c < layout.count; ++c) {
        if (!placed[static_cast<size_t>(c)]) {
            layout.entries[static_cast<size_t>(c)].position = static_cast<int16_t>(next++);
        }
    }
}

void ColumnSettingsDialog::transferData(bool toControls) {
    // Only the read-back direction does work; the rows themselves are built by fillList from
    // onInitDialog.
    if (!toControls) {
        commit();
    }
}

// Both rows are read completely before either is written; if either read fails, nothing changes.
void ColumnSettingsDialog::exchangeRows(int a, int b) {
    HWND rows = rowList();
    char texts[2][kTitleSize];
    LVITEMA items[2] = {};
    const int indexes[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        items[i].mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        items[i].iItem = indexes[i];
        items[i].pszText = texts[i];
        items[i].cchTextMax = kTitleSize;
        // The state image mask carries the check box, so the check moves with the text and column
        // id.
        items[i].stateMask = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;
        if (SendMessageA(rows, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&items[i])) == 0) {
            return;
        }
    }
    // The row that ends up unselected is written first, so the selection
    // never lands on a row that still holds the other column.
    const bool aGetsSelection = (items[1].state & LVIS_SELECTED) != 0;
    // Example: a selected and b not selected gives order {0, 1}: index a first receives b's
    // unselected content, then index b receives a's selected content.
    const int order[2] = {aGetsSelection ? 1 : 0, aGetsSelection ? 0 : 1};
    for (int i : order) {
        LVITEMA moved = items[1 - i];
        moved.iItem = indexes[i];
        // Only column 0 exists, so the text is written to sub item 0.
        moved.iSubItem = 0;
        SendMessageA(rows, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&moved));
    }
}

// Moving up scans from the top and moving down from the bottom, so a selected block moves as one.
// Example: rows 2 and 3 selected, up: row 2 swaps with 1, then row 3 with 2, leaving rows 1 and 2
// selected.
void ColumnSettingsDialog::moveSelectedRows(bool up) {
    HWND rows = rowList();
    const int count = ListView_GetItemCount(rows);
    if (up) {
        for (int r = 1; r < count; ++r) {
            if (isSelected(rows, r)) {
                exchangeRows(r, r - 1);
                ListView_EnsureVisible(rows, r - 1, FALSE);
            }
        }
    } else {
        for (int r = count - 2; r >= 0; --r) {
            if (isSelected(rows, r)) {
                exchangeRows(r, r + 1);
                ListView_EnsureVisible(rows, r + 1, FALSE);
            }
        }
    }
    // A button click took the focus; it goes back to the rows so the keyboard keeps working on
    // them.
    SetFocus(rows);
}

void ColumnSettingsDialog::checkSelectedRows(bool check) {
    HWND rows = rowList();
    for (int r = ListView_GetNextItem(rows, -1, LVNI_SELECTED); r >= 0;
         r = ListView_GetNextItem(rows, r, LVNI_SELECTED)) {
        // Each check change comes back as LVN_ITEMCHANGED, which onNotify passes to onRowChanged
        // to update Show and Hide; commit reads the checks only when controls are read back.
        ListView_SetCheckState(rows, r, check ? TRUE : FALSE);
    }
}

void ColumnSettingsDialog::onWidthEdited() {
    // SetDlgItemTextA in onRowChanged sends EN_CHANGE straight here; the guard keeps that echo
    // from being parsed back.
    if (writingWidth) {
        return;
    }
    char text[16] = "";
    GetDlgItemTextA(window, IDC_COLUMNS_WIDTH, text, sizeof text);
    // Digits only: the field takes nothing else, but a paste may bring it.
    unsigned value = 0;
    int digits = 0;
    // Example: "250" builds 2, 25, 250. A non-digit or a fourth character returns at once and
    // leaves the copy's width as it was.
    for (const char* p = text; *p != '\0'; ++p, ++digits) {
        if (*p < '0' || *p > '9' || digits >= kWidthDigits) {
            return;
        }
        value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    HWND rows = rowList();
    // Empty text, 0, widths over 999, or anything other than exactly one selected row change
    // nothing.
    if (digits == 0 || value < 1 || value > kMaxTypedWidth ||
        ListView_GetSelectedCount(rows) != 1) {
        return;
    }
    const int c = rowColumn(rows, ListView_GetNextItem(rows, -1, LVNI_SELECTED));
    if (c >= 0 && c < layout.count) {
        // Only the copy changes; a width typed for an unchecked column is kept, but commit still
        // writes 0 for it.
        layout.entries[static_cast<size_t>(c)].width = static_cast<int16_t>(value);
    }
}

void ColumnSettingsDialog::onRowChanged(int row, bool becameSelected) {
    HWND rows = rowList();
    // Show and Hide follow the check of the selected row, so each enables only the action that
    // would change it.
    if (isSelected(rows, row)) {
        const bool checked = isChecked(rows, row);
        enableControl(IDC_COLUMNS_SHOW, !checked);
        enableControl(IDC_COLUMNS_HIDE, checked);
    }
    if (!becameSelected) {
        return;
    }
    // Example: with 5 rows, selecting row 4 disables Down and selecting row 0 disables Up.
    enableControl(IDC_COLUMNS_UP, row != 0);
    enableControl(IDC_COLUMNS_DOWN, row != ListView_GetItemCount(rows) - 1);
    const int c = rowColumn(rows, row);
    if (c >= 0 && c < layout.count) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", layout.entries[static_cast<size_t>(c)].width);
        // The flag is on only while the field is written, so onWidthEdited ignores that change.
        writingWidth = true;
        SetDlgItemTextA(window, IDC_COLUMNS_WIDTH, text);
        writingWidth = false;
    }
}

INT_PTR ColumnSettingsDialog::onNotify(WPARAM wParam, LPARAM lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) != IDC_COLUMNS_LIST || header == nullptr) {
        return 0;
    }
    HWND rows = rowList();
    if (header->code == NM_DBLCLK) {
        // iItem is -1 for a double-click outside any row, which changes nothing.
        const int row = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        if (row >= 0) {
            ListView_SetCheckState(rows, row, isChecked(rows, row) ? FALSE : TRUE);
        }
    } else if (header->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only state changes of a real row matter; other item changes are ignored.
        if (change->iItem < 0 || (change->uChanged & LVIF_STATE) == 0) {
            return 0;
        }
        const bool becameSelected =
            (change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0;
        const bool checkChanged =
            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) != 0;
        if (becameSelected || checkChanged) {
            onRowChanged(change->iItem, becameSelected);
        }
    }
    return 0;
}

INT_PTR ColumnSettingsDialog::onCommand(int notification, WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Every edit of the width field, typed or pasted, goes through onWidthEdited.
    if (notification == EN_CHANGE && id == IDC_COLUMNS_WIDTH) {
        onWidthEdited();
        return 0;
    }
    if (notification == BN_CLICKED) {
        switch (id) {
            case IDC_COLUMNS_UP:
                moveSelectedRows(true);
                return 0;
            case IDC_COLUMNS_DOWN:
                moveSelectedRows(false);
                return 0;
            case IDC_COLUMNS_SHOW:
                checkSelectedRows(true);
                return 0;
            case IDC_COLUMNS_HIDE:
                checkSelectedRows(false);
                return 0;
            case IDC_COLUMNS_DEFAULTS:
                restoreDefaults();
                return 0;
        }
    }
    // Other commands and notifications go to StandardDialog's handling.
    return StandardDialog::onCommand(notification, wParam, lParam);
}

bool runColumnSettings(HWND owner, ReportList& list) {
    // The dialog lives only for this one run, so each run starts from the list's current layout.
    ColumnSettingsDialog dialog(list);
    return dialog.run(owner);
}
