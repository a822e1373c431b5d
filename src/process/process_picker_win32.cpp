/*
 * Shows the running processes in a sortable list dialog and returns the one the user picks. On
 * opening, the dialog wraps the list-view control, sets up three columns and the saved sort, and
 * puts its own icon at image 0. It then fills the list from enumProcesses, leaving out this
 * program, and selects the last choice. Each row's icon is taken from its executable when the
 * control asks for it. A header click sorts by that column; a double click acts as OK, after which
 * transferData copies the selected row into the output fields.
 */
#include "process/process_picker_win32.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>

#include "common/text_compare.h"
#include "process/process_api.h"
#include "reportlist/list_view_control_win32.h"
#include "resource_ids.h"

// The id is written into the caller's buffer, which needs 16 bytes; a 32-bit id takes at most 10
// digits. The name is the text after the last '\' or '/', so C:\Apps\tool.exe gives tool.exe and a
// path ending in a separator gives an empty name. Columns 1 and 2 point into the item itself.
const char* ProcessItem::getColumnText(int column, char* buffer) {
    switch (column) {
        case 0:
            std::snprintf(buffer, 16, "%lu", static_cast<unsigned long>(processId));
            return buffer;
        case 1: {
            const char* name = path;
            for (const char* at = path; *at != '\0'; ++at) {
                if (*at == '\\' || *at == '/') {
                    name = at + 1;
                }
            }
            return name;
        }
        case 2:
            return path;
        default:
            buffer[0] = '\0';
            return buffer;
    }
}

// Only the id column is compared here, so 8 sorts before 12, where text would put 12 first; the
// other columns hand back kCompareTexts.
int ProcessItem::compare(int column, ReportItem& other) {
    if (column != 0) {
        return kCompareTexts;
    }
    // Every item of a ProcessList is a ProcessItem, so the cast holds.
    const uint32_t otherId = static_cast<ProcessItem&>(other).processId;
    return processId > otherId ? 1 : processId < otherId ? -1 : 0;
}

// The first field of each entry is the index under which initColumns files it.
const ColumnDef ProcessList::kColumns[kColumnCount] = {
    {0, kColumnWidthAndText, 0, 80, IDS_COLUMN_PROCESS_ID, nullptr, "", 1, 20, nullptr},
    {1, kColumnWidthAndText, 0, 120, IDS_COLUMN_PROCESS_NAME, nullptr, "", 1, 20, nullptr},
    {2, kColumnWidthAndText, 0, 375, IDS_COLUMN_PROCESS_PATH, nullptr, "", 1, 20, nullptr},
};

// A set imageIndex is returned as is. Otherwise the first small icon of the executable is added to
// the control's image list. An empty path, no image list, no icon or a failed add each give image
// 0. The icon is destroyed after the add, since the image list keeps its own copy.
int ProcessList::getItemImage(ReportItem& reportItem) {
    ProcessItem& item = static_cast<ProcessItem&>(reportItem);
    if (item.imageIndex != -1) {
        return item.imageIndex;
    }
    if (item.path[0] == '\0' || smallImages == nullptr) {
        return 0;
    }
    HICON icon = nullptr;
    if (ExtractIconExA(item.path, 0, nullptr, &icon, 1) == 0 || icon == nullptr) {
        return 0;
    }
    const int index = ImageList_AddIcon(smallImages, icon);
    DestroyIcon(icon);
    return index >= 0 ? index : 0;
}

namespace {

struct ReloadContext {
    ProcessList* list;
    uint32_t ownId;
};

// Skips this program's own process. Every other entry is copied with its path cut to 259 bytes and
// terminated. Always true, so the whole list is read.
bool addProcess(void* context, const ProcessEntry& entry) {
    const ReloadContext& reload = *static_cast<ReloadContext*>(context);
    if (entry.processId == reload.ownId) {
        return true;
    }
    ProcessItem item;
    item.processId = entry.processId;
    std::memcpy(item.path, entry.path, sizeof item.path - 1);
    item.path[sizeof item.path - 1] = '\0';
    item.seen = 1;
    reload.list->addItem(item);
    return true;
}

}  // namespace

// Does nothing when no back-end can be resolved, so the list stays as it was.
void ProcessList::reload() {
    if (!initProcessApi()) {
        return;
    }
    ReloadContext context = {this, GetCurrentProcessId()};
    enumProcesses(addProcess, &context);
}

ProcessPicker::ProcessPicker() : StandardDialog(IDD_PROCESS_PICKER) {}

ProcessPicker::~ProcessPicker() = default;

INT_PTR ProcessPicker::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The list stretches both ways; OK and Cancel keep to the corner.
    static const LayoutHelper::ControlMove kMoves[] = {
        {IDC_PROCESS_LIST, 0, 0, 1, 1},
        {IDOK, 1, 1, 0, 0},
        {IDCANCEL, 1, 1, 0, 0},
    };
    // 3 is the number of entries in kMoves. Resizing messages go to the layout first, and the rest
    // go to the standard dialog.
    static const LayoutHelper::Resizing kResizing = {kMoves, 3, kMinimumWidth, kMinimumHeight};
    INT_PTR result = 0;
    if (layout.handleResizeMessage(kResizing, message, lParam, result)) {
        return result;
    }
    return StandardDialog::dialogProc(message, wParam, lParam);
}

// Reading back always copies the sort setting, and copies the selected row only when there is one.
// The path is copied whole, as both fields have 260 bytes.
void ProcessPicker::transferData(bool toControls) {
    if (toControls) {
        return;
    }
    sortSetting = list.sortSetting;
    ProcessItem* chosen = static_cast<ProcessItem*>(list.selectedItem());
    if (chosen != nullptr) {
        processId = chosen->processId;
        std::memcpy(processPath, chosen->path, sizeof processPath);
        processChosen = true;
    }
}

INT_PTR ProcessPicker::onInitDialog() {
    layout.captureControls(window);
    StandardDialog::onInitDialog();

    HWND listWindow = GetDlgItem(window, IDC_PROCESS_LIST);
    control.reset(new ListViewControl(listWindow));
    // A second run of the same picker starts from an empty list.
    list.releaseItems();
    // initColumns keeps any items already stored, which is why the items are released just before.
    list.initColumns(control.get(), ProcessList::kColumns, ProcessList::kColumnCount, 1);
    list.sortSetting = 0;
    list.reuseFreeSlots = false;
    list.growStep = 64;
    list.setExtendedStyle(kStyleFullRowSelect | kStyleHeaderDragDrop, true);

    list.sortSetting = sortSetting;
    list.insertColumns();
    list.setupImageLists();
    // Taken after setupImageLists. Image 0 is then replaced by this program's process icon, the
    // image shown for processes without one.
    list.smallImages =
        reinterpret_cast<HIMAGELIST>(SendMessageA(listWindow, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    if (list.smallImages != nullptr) {
        HICON icon = static_cast<HICON>(LoadImageA(
            GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PROCESS), IMAGE_ICON, 16, 16, 0));
        if (icon != nullptr) {
            ImageList_ReplaceIcon(list.smallImages, 0, icon);
            DestroyIcon(icon);
        }
    }

    // Rows must exist and be sorted before preselect can find and show the last choice.
    list.reload();
    list.fillList(true);
    preselect();
    SetFocus(listWindow);
    return 0;
}

// The id is tried first, then the path without regard to case, so a process started again under a
// new id is still found by its file. An id of 0 skips the first pass and an empty path skips the
// second. With no match, no row is left selected.
void ProcessPicker::preselect() {
    // Sorting selected the top row; only the last choice may stay selected.
    list.setRowState(-1, 0, kRowSelected | kRowFocused);
    int found = -1;
    const int rows = list.rowCount();
    for (int row = 0; row < rows && found < 0 && processId != 0; ++row) {
        const ProcessItem* item = static_cast<ProcessItem*>(list.itemOfRow(row));
        if (item != nullptr && item->processId == processId) {
            found = row;
        }
    }
    for (int row = 0; row < rows && found < 0 && processPath[0] != '\0'; ++row) {
        const ProcessItem* item = static_cast<ProcessItem*>(list.itemOfRow(row));
        if (item != nullptr && compareTextNoCase(item->path, processPath) == 0) {
            found = row;
        }
    }
    if (found >= 0) {
        control->ensureVisible(found);
        list.setRowState(found, kRowFocused | kRowSelected, kRowFocused | kRowSelected);
    }
}

// Handles only notifications that come from the process list. A header click sorts by the clicked
// column, given in iSubItem. Always returns 0.
INT_PTR ProcessPicker::onNotify(WPARAM wParam, LPARAM lParam) {
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || static_cast<int>(wParam) != IDC_PROCESS_LIST ||
        header->idFrom != IDC_PROCESS_LIST) {
        return 0;
    }
    if (header->code == LVN_COLUMNCLICK) {
        const NMLISTVIEW* click = reinterpret_cast<const NMLISTVIEW*>(lParam);
        list.sortBy(click->iSubItem, false);
    } else if (header->code == NM_DBLCLK) {
        // Exactly what the OK button does.
        onCommand(BN_CLICKED, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return 0;
}
