#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/colour.h"
#include "reportlist/column_model.h"
#include "reportlist/custom_draw.h"
#include "reportlist/find_request.h"
#include "reportlist/item_store.h"
#include "reportlist/list_control.h"
#include "reportlist/report_item.h"

class ConfigStore;
class ReportOutput;
struct CellStyle;

// Sort setting: the column id in the low 12 bits, this bit for descending.
constexpr int32_t kSortColumnMask = 0x0FFF;
constexpr int32_t kSortDescending = 0x1000;
// sortBy's column meaning "the stored sortSetting".
constexpr int kSortStored = 0xFFFF;

// The framework behind every list of records: the column table and layout,
// the shown columns, the sort setting, the item store and the rows of the
// list control. Derived lists give the item type and change the virtual
// operations below; the base cannot be used by itself.
class ReportList {
public:
    ReportList() = default;
    virtual ~ReportList();
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    virtual ItemStore& itemArray() { return store; }
    // Calls release on every item, then frees the store.
    virtual void releaseItems();
    virtual int getItemImage(ReportItem& item) { return (void)item, 0; }
    virtual Colour headerBackground() { return 0xE0E0E0; }
    virtual Colour headerTextColour() { return kNoColour; }
    virtual bool matchesFind(ReportItem& item, const FindRequest& request);
    // The text a row shows in `column`: the item's own unless the list
    // decides how (the file list's letter case of digests).
    virtual const char* cellText(ReportItem& item, int column, char* buffer) {
        return item.getColumnText(column, buffer);
    }
    // The text of reportTitleId, empty when it is 0.
    virtual const char* reportTitle();
    // The built-in text of reportTitleId; reportTitle when it is 0.
    virtual const char* xmlRootName();
    virtual bool includeInReport(ReportItem& item) { return (void)item, true; }
    virtual void onItemAdded() {}
    // Format of the loading progress text, or none.
    virtual const char* statusFormat() { return nullptr; }
    virtual size_t textBufferSize() { return 8192; }
    virtual bool sameItem(ReportItem& a, ReportItem& b) { return a.equals(b); }
    // The first live item in index order that sameItem accepts, or none.
    virtual ReportItem* findSameItem(ReportItem& item);
    virtual const Colour* cellPalette(int format);
    virtual int cellPaletteSize(int format) { return (void)format, 1; }
    virtual void reload() {}
    virtual size_t itemSize() = 0;
    virtual bool isSearchableColumn(int column) { return column == 0; }
    virtual bool isItemShown(ReportItem& item, int index) { return (void)item, (void)index, true; }
    // -1, 0, 1, or kCompareTexts for a comparison of the cell texts.
    virtual int compareItems(int column, ReportItem& a, ReportItem& b) {
        return a.compare(column, b);
    }
    virtual void fillList(bool resort);
    virtual void customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) {
        (void)item, (void)draw;
    }

    // Report writers: the leading and trailing parts, one item in a format
    // (false, adding nothing, for an unknown format) and the style of one
    // HTML cell, `position` counting the shown columns from the left. The
    // driver writes each piece to the file (ReportOutput::flush).
    virtual void writeHtmlHeader(ReportOutput& out, int format) { (void)out, (void)format; }
    virtual void writeHtmlFooter(ReportOutput& out, int format) { (void)out, (void)format; }
    virtual void writeXmlHeader(ReportOutput& out);
    virtual void writeXmlFooter(ReportOutput& out);
    virtual bool writeItem(ReportOutput& out, ReportItem& item, int format);
    virtual void getCellStyle(int format, int position, ReportItem& item, CellStyle& style);

    // Copies an item of the derived type into raw slot memory
    // (copyItemInto<Item>).
    virtual ItemCopy itemCopy() = 0;
    // Index key: a list that can give every item a key such that sameItem(a, b)
    // implies equal keys returns true and the key; findSameItem then looks
    // only at items of that key instead of scanning the whole store. The
    // key's fields must not change while the item is stored.
    virtual bool itemKey(ReportItem& item, uint64_t& key) { return (void)item, (void)key, false; }

    // Column model.
    void initColumns(ListControl* control, const ColumnDef* table, int n, int descendingImageIndex);
    void insertColumns();
    void captureLayout();
    // Pushes a stored layout into the control (and the layout). Two or more
    // columns at position 0 make it invalid: nothing changes and the result
    // is false.
    bool applyLayout(const ColumnLayout& stored);
    void exchangeColumnSettings(ConfigStore& store);
    void rebuildVisibleColumns();
    void autoSizeColumns();

    // Item store.
    // The stored item, or none when the store cannot grow.
    ReportItem* addItem(const ReportItem& item);
    ReportItem* itemAt(int index) const { return store.at(index); }
    int itemCount() const { return store.count(); }
    // Flags the item removed; its row goes at the next fillList.
    void removeItem(int index);
    // Linear findSameItem, the reference the index must agree with.
    ReportItem* findSameItemByScan(ReportItem& item);

    // Rows.
    void refreshRowTexts(int row, ReportItem& item);
    // Fills a row just appended, column 0 given already.
    void setNewRowTexts(int row, ReportItem& item);
    void refreshAllRows();
    int rowCount();
    ReportItem* itemOfRow(int row);
    int firstSelectedRow();
    ReportItem* selectedItem();
    int selectedCount();
    bool isRowSelected(int row);
    void setRowState(int row, uint32_t state, uint32_t mask);
    void selectAll();
    void deselectAll();
    void sortBy(int column, bool keepDirection);
    // The comparison of two rows by item index under currentSort.
    int compareRows(intptr_t a, intptr_t b);
    void setupImageLists();
    void setExtendedStyle(uint32_t bits, bool on);
    int onCustomDraw(CustomDrawInfo& draw);
    bool findNext(const FindRequest& request);

    // Item writers of writeItem, one per format.
    void writeTextItem(ReportOutput& out, ReportItem& item);
    void writeTabDelimitedItem(ReportOutput& out, ReportItem& item);
    void writeTabularItem(ReportOutput& out, ReportItem& item);
    void writeCommaDelimitedItem(ReportOutput& out, ReportItem& item);
    void writeHtmlHorizontalItem(ReportOutput& out, ReportItem& item);
    void writeHtmlVerticalItem(ReportOutput& out, ReportItem& item);
    void writeXmlItem(ReportOutput& out, ReportItem& item);

    // Columns.
    int columnCount = 0;
    std::vector<ColumnDef> columns;
    ColumnLayout layout;
    std::vector<int> visibleColumns;  // ids of the shown columns in display order
    int visibleCount = 0;
    int32_t sortSetting = 0;
    int32_t currentSort = 0;
    int ascendingImage = 0;
    int descendingImage = 1;
    uint32_t reportTitleId = 0;

    // Store and control.
    int growStep = 64;
    bool reuseFreeSlots = false;
    bool useSystemIcons = false;
    ListControl* listControl = nullptr;
    // Work buffers of textBufferSize characters for the refresh, the sort,
    // find and the report writers.
    char* textBuffers[4] = {};

private:
    void indexItem(int index);
    void unindexItem(int index);

    ItemStore store;
    std::unordered_multimap<uint64_t, int> keyIndex;
    std::vector<char> bufferSpace;
};
