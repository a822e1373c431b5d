/*
 * Keeps a list control's rows in step with the items of `store`, and sorts, selects, paints and
 * searches them. Each row carries its item's index in `store` as its parameter, which itemOfRow,
 * compareRows and onCustomDraw map back to an item; an index below 0 or above the int range gives
 * no item. fillList keeps rows whose items stay shown, deletes the others and appends the
 * newcomers, using each item's `seen` flag as scratch. Cell texts come from cellText into the
 * shared `textBuffers`; code that needs two texts alive at once uses two different buffers.
 */
#include "reportlist/report_list.h"

#include <cstring>

#include "common/find_substring.h"
#include "common/text_compare.h"

// With `resort` the rows are also sorted again by the stored setting, and the top row is selected
// and focused.
void ReportList::fillList(bool resort) {
    // Items may have been flagged removed since the last fill.
    store.markFreeSlotsChanged();
    if (listControl == nullptr) {
        return;
    }
    for (int i = 0; i < store.count(); ++i) {
        ReportItem& item = *store.at(i);
        // seen becomes 1 for each item that should have a row now: not removed and passing
        // isItemShown. Example: items 0 to 4, rows for items 0, 1 and 2, item 1 now hidden, item 3
        // still hidden and item 4 newly shown give seen 1,0,1,0,1.
        item.seen = !item.isRemoved() && isItemShown(item, i) ? 1 : 0;
    }
    // Rows of items still shown stay, so the list keeps its scroll position.
    for (int r = listControl->rowCount() - 1; r >= 0; --r) {
        // Rows are walked from the last, so deleting one leaves the indices of the rows not yet
        // visited valid.
        ReportItem* item = itemOfRow(r);
        if (item == nullptr) {
            continue;
        }
        // In the example the row of item 1 is deleted, and the rows of items 0 and 2 clear their
        // flag and get fresh texts, so only item 4 is still at 1.
        if (item->seen == 0) {
            listControl->deleteRow(r);
        } else {
            item->seen = 0;
            refreshRowTexts(r, *item);
        }
    }
    int added = 0;
    // Items still flagged have no row yet; in the example only item 4, so added is 1.
    for (int i = 0; i < store.count(); ++i) {
        added += store.at(i)->seen;
    }
    if (added > 0) {
        // Room for all new rows is reserved before they are appended one by one.
        listControl->reserveRows(listControl->rowCount() + added);
    }
    for (int i = 0; i < store.count(); ++i) {
        ReportItem& item = *store.at(i);
        if (item.seen == 0) {
            continue;
        }
        // The flag is cleared as it is used, so every item ends the fill with seen 0, ready for
        // the next fill.
        item.seen = 0;
        item.imageIndex = getItemImage(item);
        // The row parameter is the item's store index i, the value itemOfRow maps back; column 0's
        // text goes in with the row and its image.
        const int row =
            listControl->appendRow(cellText(item, 0, textBuffers[0]), item.imageIndex, i);
        // A negative row means the append failed, and the item stays without a row.
        if (row >= 0) {
            setNewRowTexts(row, item);
        }
    }
    if (resort) {
        // kSortStored with keepDirection reapplies the stored column and direction unchanged.
        sortBy(kSortStored, true);
        setRowState(0, kRowSelected | kRowFocused, kRowSelected | kRowFocused);
    }
}

// Writes only the cells whose text has changed: the shown text is read into textBuffers[1] and
// compared with the fresh one in textBuffers[0].
void ReportList::refreshRowTexts(int row, ReportItem& item) {
    if (listControl == nullptr) {
        return;
    }
    const size_t size = textBufferSize();
    for (int c = 0; c < columnCount; ++c) {
        if (!listControl->getCellText(row, c, textBuffers[1], size)) {
            // A failed read counts as an empty cell, so any non-empty fresh text is then written.
            textBuffers[1][0] = '\0';
        }
        const char* text = cellText(item, c, textBuffers[0]);
        if (std::strcmp(text, textBuffers[1]) != 0) {
            listControl->setCellText(row, c, text);
        }
    }
}

void ReportList::setNewRowTexts(int row, ReportItem& item) {
    // A new row's cells are empty: nothing to read back, and an empty text
    // need not be set.
    for (int c = 1; c < columnCount; ++c) {
        // Column 0 is skipped because fillList passed its text to appendRow.
        const char* text = cellText(item, c, textBuffers[0]);
        if (text[0] != '\0') {
            listControl->setCellText(row, c, text);
        }
    }
}

void ReportList::refreshAllRows() {
    for (int r = 0; r < rowCount(); ++r) {
        ReportItem* item = itemOfRow(r);
        if (item != nullptr) {
            refreshRowTexts(r, *item);
        }
    }
}

int ReportList::rowCount() {
    return listControl == nullptr ? 0 : listControl->rowCount();
}

// Null when there is no control, the parameter cannot be read, or it is negative or beyond the int
// range; otherwise it returns the store's answer, which callers still check for null.
ReportItem* ReportList::itemOfRow(int row) {
    intptr_t param = -1;
    if (listControl == nullptr || !listControl->rowParam(row, param) || param < 0 ||
        param > INT32_MAX) {
        return nullptr;
    }
    return store.at(static_cast<int>(param));
}

int ReportList::firstSelectedRow() {
    return listControl == nullptr ? -1 : listControl->nextSelectedRow(-1);
}

// Null unless exactly one row is selected, so a multiple selection yields no single item.
ReportItem* ReportList::selectedItem() {
    return selectedCount() == 1 ? itemOfRow(firstSelectedRow()) : nullptr;
}

int ReportList::selectedCount() {
    return listControl == nullptr ? 0 : listControl->selectedCount();
}

bool ReportList::isRowSelected(int row) {
    return listControl != nullptr && listControl->rowState(row, kRowSelected) != 0;
}

void ReportList::setRowState(int row, uint32_t state, uint32_t mask) {
    if (listControl != nullptr) {
        listControl->setRowState(row, state, mask);
    }
}

void ReportList::selectAll() {
    setRowState(-1, kRowSelected, kRowSelected);
}

void ReportList::deselectAll() {
    setRowState(-1, 0, kRowSelected);
}

namespace {

// Adapter for the control's sort callback: the context is the list, so each comparison reaches
// compareRows with the two rows' parameters.
int compareRowsOf(intptr_t a, intptr_t b, void* context) {
    return static_cast<ReportList*>(context)->compareRows(a, b);
}

}  // namespace

// Example: with column 2 ascending stored, sortBy(2, false) keeps column 2 and flips
// kSortDescending, and a second call flips it back; a different column is taken as given.
void ReportList::sortBy(int column, bool keepDirection) {
    int32_t next = column == kSortStored ? sortSetting : column;
    if (!keepDirection && (sortSetting & kSortColumnMask) == next) {
        next = sortSetting ^ kSortDescending;
    }
    sortSetting = next;
    if (listControl != nullptr && listControl->hasHeaderImages()) {
        // Header images are cleared on all columns first, then set on the sorted column only if
        // that column exists.
        listControl->setHeaderImage(-1, -1);
        const int sorted = next & kSortColumnMask;
        if (sorted < columnCount) {
            listControl->setHeaderImage(
                sorted, (next & kSortDescending) != 0 ? descendingImage : ascendingImage);
        }
    }
    // currentSort must be set before sortRows, because compareRows reads it for every pair.
    currentSort = next;
    if (listControl != nullptr) {
        listControl->sortRows(compareRowsOf, this);
    }
}

// compareItems decides first; its kCompareTexts answer falls back to a case-insensitive compare of
// the column's two texts.
int ReportList::compareRows(intptr_t a, intptr_t b) {
    ReportItem* first = a >= 0 && a <= INT32_MAX ? store.at(static_cast<int>(a)) : nullptr;
    ReportItem* second = b >= 0 && b <= INT32_MAX ? store.at(static_cast<int>(b)) : nullptr;
    // Example: only the first missing gives 1 - 0 = 1 and places it after the other; returning
    // before the direction flip keeps such rows last.
    if (first == nullptr || second == nullptr) {
        // Rows without an item go last, whatever the direction.
        return (first == nullptr) - (second == nullptr);
    }
    const int column = currentSort & kSortColumnMask;
    int result = compareItems(column, *first, *second);
    if (result == kCompareTexts) {
        // Two buffers of their own keep both texts alive during the compare.
        result = compareTextNoCase(cellText(*first, column, textBuffers[2]),
                                   cellText(*second, column, textBuffers[3]));
    }
    // Descending negates the result, so equal items still compare 0.
    return (currentSort & kSortDescending) != 0 ? -result : result;
}

void ReportList::setupImageLists() {
    if (listControl != nullptr) {
        listControl->setupImageLists(useSystemIcons);
    }
}

void ReportList::setExtendedStyle(uint32_t bits, bool on) {
    if (listControl == nullptr) {
        return;
    }
    const uint32_t style = listControl->extendedStyle();
    // Read, modify, write: only `bits` change, and the other extended style bits stay.
    listControl->setExtendedStyle(on ? (style | bits) : (style & ~bits));
}

// Visible columns are rebuilt once per paint at the pre-paint stage, then item and sub-item
// notifications are requested; each sub-item gets its colours from customDrawSubItem through the
// row's item index, and kDrawNewColours is returned even when no item is found.
int ReportList::onCustomDraw(CustomDrawInfo& draw) {
    switch (draw.stage) {
        case kDrawPrePaint:
            rebuildVisibleColumns();
            return kDrawNotifyItems;
        case kDrawItemPrePaint:
            return kDrawNotifyItems;
        case kDrawSubItemPrePaint: {
            ReportItem* item = draw.rowParam >= 0 && draw.rowParam <= INT32_MAX
                                   ? store.at(static_cast<int>(draw.rowParam))
                                   : nullptr;
            if (item != nullptr) {
                customDrawSubItem(*item, draw);
            }
            return kDrawNewColours;
        }
        default:
            return kDrawDefault;
    }
}

// True as soon as one searchable column matches. Whole word here means the entire cell text equals
// the search text; otherwise it may occur anywhere in the cell. A null search text is taken as
// empty.
bool ReportList::matchesFind(ReportItem& item, const FindRequest& request) {
    const char* wanted = request.findText != nullptr ? request.findText : "";
    const bool wholeWord = (request.flags & kFindWholeWord) != 0;
    const bool matchCase = (request.flags & kFindMatchCase) != 0;
    for (int c = 0; c < columnCount; ++c) {
        if (!isSearchableColumn(c)) {
            continue;
        }
        const char* text = cellText(item, c, textBuffers[0]);
        bool match;
        if (wholeWord) {
            match =
                matchCase ? std::strcmp(text, wanted) == 0 : compareTextNoCase(text, wanted) == 0;
        } else {
            match =
                (matchCase ? findSubstring(text, wanted) : findSubstringNoCase(text, wanted)) >= 0;
        }
        if (match) {
            return true;
        }
    }
    return false;
}

// Starts next to the first selected row (row 0 when none is selected) and moves in the request's
// direction, wrapping once. Example: 3 rows, row 2 selected, downward: row 3 is outside and wraps
// to 0 with wraps 1; rows 0, 1 and 2 are tried, and the next wrap ends the loop, so the selected
// row is tried last.
bool ReportList::findNext(const FindRequest& request) {
    const int n = rowCount();
    if (n == 0) {
        return false;
    }
    const bool down = (request.flags & kFindDown) != 0;
    const int selected = firstSelectedRow();
    int row = selected < 0 ? 0 : (down ? selected + 1 : selected - 1);
    int wraps = 0;
    // A start outside the rows (after the last, before the first) steps into
    // the list like any other row, which counts as the one wrap.
    while (wraps <= 1) {
        if (row >= 0 && row < n) {
            ReportItem* item = itemOfRow(row);
            if (item != nullptr && matchesFind(*item, request)) {
                // listControl is not null here because rowCount returned non-zero; all rows are
                // deselected before the match is scrolled into view, selected and focused.
                setRowState(-1, 0, kRowSelected);
                listControl->ensureVisible(row);
                setRowState(row, kRowSelected | kRowFocused, kRowSelected | kRowFocused);
                return true;
            }
        }
        if (down) {
            if (++row >= n) {
                row = 0;
                ++wraps;
            }
        } else if (--row < 0) {
            row = n - 1;
            ++wraps;
        }
    }
    return false;
}
