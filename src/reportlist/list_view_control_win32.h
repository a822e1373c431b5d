#pragma once

#include <windows.h>
#include <commctrl.h>

#include "reportlist/list_control.h"

class ReportList;

// The platform's report-view list control ("SysListView32") behind a
// ReportList. It does not own the window; it owns the image lists it makes.
class ListViewControl : public ListControl {
public:
    explicit ListViewControl(HWND listWindow) : window(listWindow) {}
    ~ListViewControl() override;
    ListViewControl(const ListViewControl&) = delete;
    ListViewControl& operator=(const ListViewControl&) = delete;

    HWND handle() const { return window; }

    int rowCount() override;
    bool rowParam(int row, intptr_t& param) override;
    bool getCellText(int row, int column, char* buffer, size_t size) override;
    bool setCellText(int row, int column, const char* text) override;
    int appendRow(const char* text, int image, intptr_t param) override;
    void reserveRows(int count) override;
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
    uint32_t extendedStyle() override;
    void setExtendedStyle(uint32_t style) override;
    bool setupImageLists(bool useSystemIcons) override;
    bool hasHeaderImages() override { return headerImages != nullptr; }
    void setHeaderImage(int column, int image) override;

private:
    HWND window;
    HIMAGELIST headerImages = nullptr;
    HIMAGELIST ownSmallImages = nullptr;  // none when the system's list is used
};

// Answers a custom-draw notification of the list's control: the list decides
// through onCustomDraw, and the colours it sets go back into the notification.
LRESULT onListCustomDraw(ReportList& list, NMLVCUSTOMDRAW* draw);

// The window of the list's control; none when the list has no control or its
// control is no list view (a list that only writes reports, a test's list).
HWND listWindowOf(const ReportList& list);
