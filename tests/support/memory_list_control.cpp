/*
 * Implements the in-memory list control over public vectors that tests read directly. rows holds
 * each row's cells, image, param and state bits; columns, order and headerImage describe the
 * columns. Row indexes are checked against rowCount. insertColumn and setColumnPosition keep order
 * a permutation of the column ids and headerImage one entry per column.
 */
#include "support/memory_list_control.h"

#include <algorithm>
#include <cstring>

#include "reportlist/column_model.h"

bool MemoryListControl::rowParam(int row, intptr_t& param) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    param = rows[static_cast<size_t>(row)].param;
    return true;
}

// Cells past the end of a row read as empty. The text is cut to size - 1 bytes and always
// terminated, so "hello" into size 4 gives "hel". Size 0 is refused because not even the
// terminator fits.
bool MemoryListControl::getCellText(int row, int column, char* buffer, size_t size) {
    if (row < 0 || row >= rowCount() || column < 0 || size == 0) {
        return false;
    }
    const std::vector<std::string>& cells = rows[static_cast<size_t>(row)].cells;
    const std::string text =
        static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : "";
    const size_t kept = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
    return true;
}

bool MemoryListControl::setCellText(int row, int column, const char* text) {
    if (row < 0 || row >= rowCount() || column < 0) {
        return false;
    }
    std::vector<std::string>& cells = rows[static_cast<size_t>(row)].cells;
    // Setting column 3 on a row with one cell grows it to four cells; the new ones are empty.
    if (cells.size() <= static_cast<size_t>(column)) {
        cells.resize(static_cast<size_t>(column) + 1);
    }
    cells[static_cast<size_t>(column)] = text;
    // Every successful set is counted, so a test can tell how many cells a refresh rewrote.
    ++cellsSet;
    return true;
}

int MemoryListControl::appendRow(const char* text, int image, intptr_t param) {
    // The text becomes column 0, and the state starts at 0, with no bits set. The new row's index
    // is returned.
    rows.push_back(Row{{text}, image, param, 0});
    return rowCount() - 1;
}

bool MemoryListControl::deleteRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // Later rows move down one index, and their params and states go with them.
    rows.erase(rows.begin() + row);
    return true;
}

uint32_t MemoryListControl::rowState(int row, uint32_t mask) {
    // A row out of range reports no bits rather than failing.
    return row >= 0 && row < rowCount() ? rows[static_cast<size_t>(row)].state & mask : 0;
}

bool MemoryListControl::setRowState(int row, uint32_t state, uint32_t mask) {
    // -1 addresses every row.
    if (row < -1 || row >= rowCount()) {
        return false;
    }
    for (int r = 0; r < rowCount(); ++r) {
        Row& each = rows[static_cast<size_t>(r)];
        if (row == -1 || r == row) {
            // Only the bits in mask change: state 0x2 with mask 0x3 clears bit 0 and sets bit 1.
            each.state = (each.state & ~mask) | (state & mask);
        } else if ((state & mask & kRowFocused) != 0) {
            each.state &= ~kRowFocused;  // one row holds the focus
        }
    }
    return true;
}

int MemoryListControl::selectedCount() {
    return static_cast<int>(std::count_if(
        rows.begin(), rows.end(), [](const Row& r) { return (r.state & kRowSelected) != 0; }));
}

int MemoryListControl::nextSelectedRow(int row) {
    // The search starts after row, so -1 starts at the first row. The return value -1 means no
    // selected row is left.
    for (int r = row + 1; r < rowCount(); ++r) {
        if ((rows[static_cast<size_t>(r)].state & kRowSelected) != 0) {
            return r;
        }
    }
    return -1;
}

bool MemoryListControl::ensureVisible(int row) {
    // The request is recorded even for a row out of range, so a test sees what was asked.
    lastVisibleRow = row;
    return row >= 0 && row < rowCount();
}

bool MemoryListControl::sortRows(RowCompare compare, void* context) {
    // The comparison sees only params, as a callback with a context would. stable_sort keeps rows
    // it calls equal in their current order.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return compare(a.param, b.param, context) < 0;
    });
    return true;
}

bool MemoryListControl::insertColumn(int index, const ColumnDef& def) {
    if (index < 0 || index > static_cast<int>(columns.size())) {
        return false;
    }
    // A null title becomes empty text. New columns always answer getColumn.
    columns.insert(columns.begin() + index,
                   Column{def.title != nullptr ? def.title : "", def.defaultWidth, true});
    // Ids at or after index move up one to follow the shifted columns vector, and then the new id
    // is shown at display position index. For example, order {1,0} with an insert at 1 becomes
    // {2,0} and then {2,1,0}.
    for (int& id : order) {
        if (id >= index) {
            ++id;
        }
    }
    order.insert(order.begin() + index, index);
    headerImage.insert(headerImage.begin() + index, -1);
    return true;
}

bool MemoryListControl::getColumn(int column, int& width, int& position) {
    if (column < 0 || column >= static_cast<int>(columns.size()) ||
        !columns[static_cast<size_t>(column)].answers) {
        return false;
    }
    width = columns[static_cast<size_t>(column)].width;
    // The position is the column's index in order. A column absent from order would give
    // order.size().
    position = static_cast<int>(std::find(order.begin(), order.end(), column) - order.begin());
    return true;
}

bool MemoryListControl::setColumnWidth(int column, int width) {
    if (column < 0 || column >= static_cast<int>(columns.size())) {
        return false;
    }
    columns[static_cast<size_t>(column)].width = width;
    return true;
}

bool MemoryListControl::setColumnPosition(int column, int position) {
    // Both bounds come from order's length, not from columns.
    const int n = static_cast<int>(order.size());
    if (column < 0 || column >= n || position < 0 || position >= n) {
        return false;
    }
    // Removing and then reinserting moves the column: in {0,1,2}, column 0 moved to position 2
    // gives {1,2,0}.
    order.erase(std::find(order.begin(), order.end(), column));
    order.insert(order.begin() + position, column);
    return true;
}

bool MemoryListControl::autoSizeColumn(int column) {
    // The autoWidth field stands in for a measured width.
    return setColumnWidth(column, autoWidth);
}

bool MemoryListControl::setupImageLists(bool useSystemIcons) {
    // Only records the request; no image lists exist here.
    systemIcons = useSystemIcons;
    headerImages = true;
    return true;
}

void MemoryListControl::setHeaderImage(int column, int image) {
    // -1 sets every column; an id out of range changes nothing.
    for (int c = 0; c < static_cast<int>(headerImage.size()); ++c) {
        if (column == -1 || c == column) {
            headerImage[static_cast<size_t>(c)] = image;
        }
    }
}
