#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>

#include "app/layout_helper_win32.h"
#include "app/standard_dialog_win32.h"
#include "reportlist/report_list.h"

class ListViewControl;

// One running process as a row of the process list.
class ProcessItem : public ReportItem {
public:
    // Column 0 the id, 1 the file name, 2 the path.
    const char* getColumnText(int column, char* buffer) override;
    // Ids compare as numbers; the other columns as text without regard to case.
    int compare(int column, ReportItem& other) override;

    char path[260] = "";
    uint32_t processId = 0;
};

// The running processes, except this program's own, with their icons. Image
// 0 of the small icons stands for a process without an icon of its own.
class ProcessList : public ReportList {
public:
    static constexpr int kColumnCount = 3;
    // The column table, titles filled by initColumns.
    static const ColumnDef kColumns[kColumnCount];

    int getItemImage(ReportItem& item) override;
    bool sameItem(ReportItem& a, ReportItem& b) override { return (void)a, (void)b, false; }
    void reload() override;
    size_t itemSize() override { return sizeof(ProcessItem); }
    ItemCopy itemCopy() override { return copyItemInto<ProcessItem>; }

    // The small-icon list of the control, where getItemImage adds the icons.
    HIMAGELIST smallImages = nullptr;
};

// Lets the user pick one running process (other than this program) from a
// sortable list. Set the inputs, run doModal(owner) (true for OK), then read
// the outputs. Cancel changes no field.
class ProcessPicker : public StandardDialog {
public:
    static constexpr size_t kPathSize = 260;
    static constexpr int kMinimumWidth = 200;
    static constexpr int kMinimumHeight = 200;

    ProcessPicker();
    ~ProcessPicker() override;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Acts only when reading back (OK): the sort setting, and the selected
    // row when there is one.
    void transferData(bool toControls) override;
    INT_PTR onInitDialog() override;
    INT_PTR onNotify(WPARAM wParam, LPARAM lParam) override;

    // In and out: the list's sort setting (column id, kSortDescending bit).
    int32_t sortSetting = 0;
    // In: the row to select when the dialog opens: the process with this id
    // if it is listed (0: none), else the first row whose path matches
    // processPath without regard to case (the last choice).
    // Out after OK with a row selected: that row's process.
    uint32_t processId = 0;
    char processPath[kPathSize] = "";
    // Out: true only after OK with a row selected; OK without a selection
    // leaves it false and processId / processPath as they were.
    bool processChosen = false;

    ProcessList list;

private:
    void preselect();

    LayoutHelper layout;
    std::unique_ptr<ListViewControl> control;
};
