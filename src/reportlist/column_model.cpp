/*
 * Sets up a report list's columns and keeps their widths and display order. initColumns builds the
 * column table from a definition table, with titles looked up by id. It also resets the layout,
 * which starts each column at width 100 and at its own index; insertColumns then hands the columns
 * to the control. exchangeColumnSettings saves the control's widths and positions as four bytes
 * per column together with the sort setting. On load it reads them back and passes them to
 * applyLayout, which refuses a damaged block. rebuildVisibleColumns lists the columns of positive
 * width in display order.
 */
#include "reportlist/column_model.h"

#include <cstring>

#include "lang/string_cache.h"
#include "reportlist/list_control.h"
#include "reportlist/report_list.h"
#include "settings/config_store.h"

// A negative count gives an empty layout.
void ColumnLayout::reset(int n, ListControl* listControl) {
    count = n > 0 ? n : 0;
    entries.assign(static_cast<size_t>(count), ColumnLayoutEntry{100, 0});
    for (int c = 0; c < count; ++c) {
        entries[static_cast<size_t>(c)].position = static_cast<int16_t>(c);
    }
    control = listControl;
}

// A slot that no definition names stays a default ColumnDef, and a repeated id keeps the later
// entry. Both the translated title and the untranslated one are looked up.
void ReportList::initColumns(ListControl* control, const ColumnDef* table, int n,
                             int descendingImageIndex) {
    listControl = control;
    columnCount = n > 0 ? n : 0;
    columns.assign(static_cast<size_t>(columnCount), ColumnDef{});
    for (int i = 0; i < columnCount; ++i) {
        const ColumnDef& def = table[i];
        // Each entry names its own index; one that names none is left out.
        if (def.id < 0 || def.id >= columnCount) {
            continue;
        }
        ColumnDef& column = columns[static_cast<size_t>(def.id)];
        column = def;
        column.title = getString(def.titleId);
        column.builtinTitle = getString(def.titleId | UNTRANSLATED_FLAG);
    }
    layout.reset(columnCount, control);
    visibleColumns.assign(static_cast<size_t>(columnCount), 0);
    visibleCount = 0;
    ascendingImage = 0;
    descendingImage = descendingImageIndex;
    // Called again, the list keeps its items.
    if (store.count() == 0) {
        store.reset(itemSize(), itemCopy());
        keyIndex.clear();
    }
    // Four text buffers share one allocation: a size of 512 gives 2048 bytes, with buffer i
    // starting at i × 512. The pointers are set after the assign, which may move the storage.
    const size_t bufferSize = textBufferSize();
    bufferSpace.assign(bufferSize * 4, '\0');
    for (int i = 0; i < 4; ++i) {
        textBuffers[i] = bufferSpace.data() + bufferSize * static_cast<size_t>(i);
    }
}

void ReportList::insertColumns() {
    if (listControl == nullptr) {
        return;
    }
    for (int c = 0; c < columnCount; ++c) {
        listControl->insertColumn(c, columns[static_cast<size_t>(c)]);
    }
}

// Every entry is zeroed first, so a column the control cannot report is saved as width 0 at
// position 0.
void ReportList::captureLayout() {
    for (ColumnLayoutEntry& entry : layout.entries) {
        entry = ColumnLayoutEntry{0, 0};
    }
    if (layout.control == nullptr) {
        return;
    }
    for (int c = 0; c < layout.count; ++c) {
        int width = 0;
        int position = 0;
        if (layout.control->getColumn(c, width, position)) {
            layout.entries[static_cast<size_t>(c)] =
                ColumnLayoutEntry{static_cast<int16_t>(width), static_cast<int16_t>(position)};
        }
    }
}

// Refuses a block in which two or more columns claim position 0, such as one captureLayout zeroed,
// and then changes nothing. Only the first min(stored, own) columns are read. A width outside 0 to
// kMaxStoredWidth keeps the current width, while the position is still taken.
bool ReportList::applyLayout(const ColumnLayout& stored) {
    const int n = stored.count < layout.count ? stored.count : layout.count;
    int atZero = 0;
    for (int c = 0; c < n; ++c) {
        if (stored.entries[static_cast<size_t>(c)].position == 0) {
            ++atZero;
        }
    }
    if (atZero >= 2) {
        return false;
    }
    // A list without a control keeps the layout itself, out-of-range
    // positions included; they are clamped when the shown columns are made.
    if (layout.control == nullptr) {
        for (int c = 0; c < n; ++c) {
            const ColumnLayoutEntry& entry = stored.entries[static_cast<size_t>(c)];
            ColumnLayoutEntry& own = layout.entries[static_cast<size_t>(c)];
            own.position = entry.position;
            if (entry.width >= 0 && entry.width <= kMaxStoredWidth) {
                own.width = entry.width;
            }
        }
        return true;
    }
    // With a control, positions are placed left to right. For each position p, the first column
    // stored at p is moved there; a position no column claims is skipped, and a column stored at n
    // or beyond is not moved. Stored {90, position 1} and {120, position 0} put column 1 first and
    // column 0 second.
    for (int p = 0; p < n; ++p) {
        int found = -1;
        for (int c = 0; c < n && found < 0; ++c) {
            if (stored.entries[static_cast<size_t>(c)].position == p) {
                found = c;
            }
        }
        if (found < 0) {
            continue;
        }
        const ColumnLayoutEntry& entry = stored.entries[static_cast<size_t>(found)];
        ColumnLayoutEntry& own = layout.entries[static_cast<size_t>(found)];
        if (entry.width >= 0 && entry.width <= kMaxStoredWidth) {
            layout.control->setColumnWidth(found, entry.width);
            own.width = entry.width;
        }
        layout.control->setColumnPosition(found, p);
        own.position = static_cast<int16_t>(p);
    }
    return true;
}

// Saving reads the control's layout first. Each column goes into four bytes, low byte first, so
// width 300 and position 2 become 2C 01 02 00. The sort setting is exchanged with a default of 0.
void ReportList::exchangeColumnSettings(ConfigStore& config) {
    if (config.saving != 0) {
        captureLayout();
    }
    // Loading goes through a copy, so a damaged value never reaches the layout.
    ColumnLayout stored = layout;
    // With no columns the block is empty, so the binary value is not exchanged and loading ends
    // after the sort setting.
    std::vector<uint8_t> block(static_cast<size_t>(layout.count) * 4);
    for (int c = 0; c < layout.count; ++c) {
        const ColumnLayoutEntry& entry = stored.entries[static_cast<size_t>(c)];
        uint8_t* bytes = &block[static_cast<size_t>(c) * 4];
        bytes[0] = static_cast<uint8_t>(entry.width & 0xFF);
        bytes[1] = static_cast<uint8_t>((entry.width >> 8) & 0xFF);
        bytes[2] = static_cast<uint8_t>(entry.position & 0xFF);
        bytes[3] = static_cast<uint8_t>((entry.position >> 8) & 0xFF);
    }
    const int present =
        block.empty() ? 0 : config.exchangeBinary("Columns", block.data(), block.size());
    uint32_t sort = static_cast<uint32_t>(sortSetting);
    config.exchangeDword("Sort", sort, 0);
    sortSetting = static_cast<int32_t>(sort);
    // On load, a zero result from exchangeBinary ends here and leaves the layout untouched.
    if (config.saving != 0 || present == 0) {
        return;
    }
    for (int c = 0; c < layout.count; ++c) {
        const uint8_t* bytes = &block[static_cast<size_t>(c) * 4];
        // Bytes FF FF become -1, a width that applyLayout refuses.
        stored.entries[static_cast<size_t>(c)] =
            ColumnLayoutEntry{static_cast<int16_t>(bytes[0] | (bytes[1] << 8)),
                              static_cast<int16_t>(bytes[2] | (bytes[3] << 8))};
    }
    applyLayout(stored);
}

// A column is hidden when it is narrower than 1, when the control cannot report it, or, without a
// control, when it lies beyond the stored layout. Positions are clamped into 0 to n-1 and ties go
// by column index. For n 3, column 0 at position 2, column 1 at 0 and column 2 of width 0 give the
// order 1, 0.
void ReportList::rebuildVisibleColumns() {
    const int n = columnCount;
    std::vector<int> positionOf(static_cast<size_t>(n), -1);
    for (int c = 0; c < n; ++c) {
        int width = 0;
        int position = 0;
        if (listControl != nullptr) {
            if (!listControl->getColumn(c, width, position)) {
                continue;
            }
        } else if (c < layout.count) {
            width = layout.entries[static_cast<size_t>(c)].width;
            position = layout.entries[static_cast<size_t>(c)].position;
        } else {
            continue;
        }
        if (width < 1) {
            continue;
        }
        positionOf[static_cast<size_t>(c)] =
            position < 0 ? 0 : (position > n - 1 ? n - 1 : position);
    }
    visibleColumns.assign(static_cast<size_t>(n), 0);
    visibleCount = 0;
    for (int p = 0; p < n; ++p) {
        for (int c = 0; c < n; ++c) {
            if (positionOf[static_cast<size_t>(c)] == p) {
                visibleColumns[static_cast<size_t>(visibleCount++)] = c;
            }
        }
    }
}

// Only columns already wider than 0 are sized, so hidden columns stay hidden.
void ReportList::autoSizeColumns() {
    if (listControl == nullptr) {
        return;
    }
    for (int c = 0; c < columnCount; ++c) {
        int width = 0;
        int position = 0;
        if (listControl->getColumn(c, width, position) && width > 0) {
            listControl->autoSizeColumn(c);
        }
    }
}
