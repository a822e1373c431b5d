#pragma once

#include <cstddef>
#include <cstdint>

struct ColumnDef;

// Row states, with the values the platform's list control uses.
constexpr uint32_t kRowFocused = 0x0001;
constexpr uint32_t kRowSelected = 0x0002;

// Extended styles of the list control that the program switches.
constexpr uint32_t kStyleGridLines = 0x0001;
constexpr uint32_t kStyleHeaderDragDrop = 0x0010;
constexpr uint32_t kStyleFullRowSelect = 0x0020;
constexpr uint32_t kStyleInfoTip = 0x0400;

// Comparison of two rows by their parameters (item indexes): <0, 0 or >0.
typedef int (*RowCompare)(intptr_t a, intptr_t b, void* context);

// What the row logic of a ReportList needs from a report-view list control.
// The Windows list view implements it; tests use an in-memory list. Every row
// carries a parameter, the index of its item in the list's store.
class ListControl {
public:
    virtual ~ListControl() = default;

    virtual int rowCount() = 0;
    // False when the row does not exist or cannot be read.
    virtual bool rowParam(int row, intptr_t& param) = 0;
    // Copies at most size - 1 characters and the terminator.
    virtual bool getCellText(int row, int column, char* buffer, size_t size) = 0;
    virtual bool setCellText(int row, int column, const char* text) = 0;
    // Appends a row showing `text` in column 0 and nothing in the others;
    // its index, or -1.
    virtual int appendRow(const char* text, int image, intptr_t param) = 0;
    // Makes room for `count` rows at once before rows are appended in bulk,
    // so the control does not grow row by row.
    virtual void reserveRows(int count) { (void)count; }
    virtual bool deleteRow(int row) = 0;

    // The bits of `mask` in the row's state.
    virtual uint32_t rowState(int row, uint32_t mask) = 0;
    // Row -1 means every row.
    virtual bool setRowState(int row, uint32_t state, uint32_t mask) = 0;
    virtual int selectedCount() = 0;
    // The first selected row after `row` (-1: from the start), or -1.
    virtual int nextSelectedRow(int row) = 0;
    virtual bool ensureVisible(int row) = 0;
    // Reorders the rows; the order of equal rows is the control's.
    virtual bool sortRows(RowCompare compare, void* context) = 0;

    virtual bool insertColumn(int index, const ColumnDef& def) = 0;
    // Width in pixels and display position; false when the column does not answer.
    virtual bool getColumn(int column, int& width, int& position) = 0;
    virtual bool setColumnWidth(int column, int width) = 0;
    // Moves the column to display position `position`, shifting the others.
    virtual bool setColumnPosition(int column, int position) = 0;
    // Fits the column to its contents.
    virtual bool autoSizeColumn(int column) = 0;

    virtual uint32_t extendedStyle() = 0;
    virtual void setExtendedStyle(uint32_t style) = 0;

    // Small-icon list of the rows (the system's when asked) and the header's
    // list with the two sort arrows, ascending first.
    virtual bool setupImageLists(bool useSystemIcons) = 0;
    virtual bool hasHeaderImages() = 0;
    // Shows `image` at the right of the column's header title; -1 shows none.
    virtual void setHeaderImage(int column, int image) = 0;
};
