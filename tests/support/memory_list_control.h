#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reportlist/list_control.h"

// A list control held in memory, standing in for the platform's list view
// where there is none. It keeps what the row logic can observe and counts
// the cell texts set, so tests can tell a refresh from a rebuild.
class MemoryListControl : public ListControl {
public:
    struct Row {
        std::vector<std::string> cells;
        int image;
        intptr_t param;
        uint32_t state;
    };
    struct Column {
        std::string title;
        int width;
        bool answers;  // false makes getColumn fail, as a broken header would
    };

    int rowCount() override { return static_cast<int>(rows.size()); }
    bool rowParam(int row, intptr_t& param) override;
    bool getCellText(int row, int column, char* buffer, size_t size) override;
    bool setCellText(int row, int column, const char* text) override;
    int appendRow(const char* text, int image, intptr_t param) override;
    void reserveRows(int count) override { reserves.push_back({count, rowCount()}); }
    bool deleteRow(int row) override;
    uint32_t rowState(int row, uint32_t mask) override;
    bool setRowState(int row, uint32_t state, uint32_t mask) override;
    int selectedCount() override;
    int nextSelectedRow(int row) override;
    bool ensureVisible(int row) override;
    bool sortRows(RowCompare compare, void* context) override;
    bool insertColumn(int index, const ColumnDef& def) override;
    bool getColumn(int column, int& width, int& position) override;
    bool setColumnWidth(int column, int width) override;
    bool setColumnPosition(int column, int position) override;
    bool autoSizeColumn(int column) override;
    uint32_t extendedStyle() override { return style; }
    void setExtendedStyle(uint32_t value) override { style = value; }
    bool setupImageLists(bool useSystemIcons) override;
    bool hasHeaderImages() override { return headerImages; }
    void setHeaderImage(int column, int image) override;

    // Column ids from the leftmost shown position to the rightmost.
    std::vector<int> order;
    std::vector<Column> columns;
    std::vector<Row> rows;
    std::vector<int> headerImage;  // per column, -1 for none
    int cellsSet = 0;
    // Each reserveRows: the count asked for and the rows there were then.
    std::vector<std::pair<int, int>> reserves;
    int lastVisibleRow = -1;
    int autoWidth = 77;  // the width autoSizeColumn gives
    uint32_t style = 0;
    bool headerImages = false;
    bool systemIcons = false;
};
