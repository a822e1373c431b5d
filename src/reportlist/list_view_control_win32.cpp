/*
 * Adapts the platform's report-view list control to the ListControl operations a ReportList uses,
 * with each method sending one or a few window messages to the held handle. Every row carries a
 * parameter that the sort callback and custom drawing read back. setupImageLists gives the control
 * a small-icon list, either the system's or a one-image list of its own. It also gives the header
 * two sort arrows, ascending at image 0 and descending at 1, and the destructor frees only the
 * lists made there. The two free functions link a ReportList's custom drawing and its window to
 * this control.
 */
#include "reportlist/list_view_control_win32.h"

#include <shellapi.h>

#include <vector>

#include "reportlist/column_model.h"
#include "reportlist/report_list.h"
#include "resource_ids.h"

namespace {

// Carries the caller's comparison and context through LVM_SORTITEMS, whose callback gets only one
// extra value. It lives on sortRows' stack, which is enough because the message returns only after
// sorting.
struct SortContext {
    RowCompare compare;
    void* context;
};

// Sort callback: the control passes the two rows' parameters and the address of a SortContext, and
// the caller's comparison decides their order.
int CALLBACK compareRowParams(LPARAM a, LPARAM b, LPARAM context) {
    const SortContext* sort = reinterpret_cast<const SortContext*>(context);
    return sort->compare(a, b, sort->context);
}

// The 3-D face colour masks the arrows' light grey ground, which
// LR_LOADMAP3DCOLORS has mapped to that colour.
bool addArrow(HIMAGELIST list, int id) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 16, 16, LR_LOADMAP3DCOLORS));
    if (bitmap == nullptr) {
        return false;
    }
    // ImageList_AddMasked copies the image, so the bitmap is deleted whether or not it was added;
    // a negative index means it was not.
    const int index = ImageList_AddMasked(list, bitmap, GetSysColor(COLOR_3DFACE));
    DeleteObject(bitmap);
    return index >= 0;
}

}  // namespace

// Frees only the lists made by setupImageLists. With system icons ownSmallImages stays null, so
// the shared system list is left alone.
ListViewControl::~ListViewControl() {
    if (headerImages != nullptr) {
        ImageList_Destroy(headerImages);
    }
    if (ownSmallImages != nullptr) {
        ImageList_Destroy(ownSmallImages);
    }
}

int ListViewControl::rowCount() {
    return static_cast<int>(SendMessageA(window, LVM_GETITEMCOUNT, 0, 0));
}

bool ListViewControl::rowParam(int row, intptr_t& param) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A negative row is refused before the message is sent; otherwise a zero reply means no
    // parameter was read and `param` is left untouched.
    if (row < 0 || SendMessageA(window, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) == 0) {
        return false;
    }
    param = item.lParam;
    return true;
}

// The bounds and an empty buffer are checked first. The buffer is emptied before the message, so a
// cell with no text leaves an empty string and the result is still true.
bool ListViewControl::getCellText(int row, int column, char* buffer, size_t size) {
    if (row < 0 || row >= rowCount() || size == 0) {
        return false;
    }
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(size);
    buffer[0] = '\0';
    SendMessageA(window, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return true;
}

bool ListViewControl::setCellText(int row, int column, const char* text) {
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    return SendMessageA(window, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item)) != 0;
}

// Inserts at index rowCount, that is at the end, with text, image and parameter at once. It
// returns the control's answer: the new row's index, or -1.
int ListViewControl::appendRow(const char* text, int image, intptr_t param) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = rowCount();
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.lParam = param;
    return static_cast<int>(
        SendMessageA(window, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListViewControl::reserveRows(int count) {
    // Room only: the rows shown and the scroll position stay as they are.
    SendMessageA(window, LVM_SETITEMCOUNT, static_cast<WPARAM>(count),
                 LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

bool ListViewControl::deleteRow(int row) {
    return SendMessageA(window, LVM_DELETEITEM, static_cast<WPARAM>(row), 0) != 0;
}

uint32_t ListViewControl::rowState(int row, uint32_t mask) {
    return static_cast<uint32_t>(
        SendMessageA(window, LVM_GETITEMSTATE, static_cast<WPARAM>(row), mask));
}

bool ListViewControl::setRowState(int row, uint32_t state, uint32_t mask) {
    LVITEMA item = {};
    item.state = state;
    item.stateMask = mask;
    return SendMessageA(window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item)) != 0;
}

int ListViewControl::selectedCount() {
    return static_cast<int>(SendMessageA(window, LVM_GETSELECTEDCOUNT, 0, 0));
}

// With row -1 the search starts before the first row, so callers walk the selection from -1
// through each found row until -1 comes back.
int ListViewControl::nextSelectedRow(int row) {
    return static_cast<int>(SendMessageA(window, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                         MAKELPARAM(LVNI_SELECTED, 0)));
}

bool ListViewControl::ensureVisible(int row) {
    return SendMessageA(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE) != 0;
}

// wParam carries the context and lParam the callback, the order LVM_SORTITEMS expects.
bool ListViewControl::sortRows(RowCompare compare, void* context) {
    SortContext sort = {compare, context};
    return SendMessageA(window, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&sort),
                        reinterpret_cast<LPARAM>(compareRowParams)) != 0;
}

// A null title is sent as an empty string; success is a non-negative reply, the new column's
// index.
bool ListViewControl::insertColumn(int index, const ColumnDef& def) {
    LVCOLUMNA column = {};
    column.mask = def.headerMask;
    column.fmt = def.format;
    column.cx = def.defaultWidth;
    column.pszText = const_cast<char*>(def.title != nullptr ? def.title : "");
    return SendMessageA(window, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&column)) >= 0;
}

// Gives the width in pixels and the column's place in display order, which differs from its index
// once headers have been dragged.
bool ListViewControl::getColumn(int column, int& width, int& position) {
    LVCOLUMNA info = {};
    info.mask = LVCF_WIDTH | LVCF_ORDER;
    if (SendMessageA(window, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&info)) == 0) {
        return false;
    }
    width = info.cx;
    position = info.iOrder;
    return true;
}

bool ListViewControl::setColumnWidth(int column, int width) {
    return SendMessageA(window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                        MAKELPARAM(width, 0)) != 0;
}

bool ListViewControl::setColumnPosition(int column, int position) {
    // Through the whole order, as a header drag leaves it.
    HWND header = reinterpret_cast<HWND>(SendMessageA(window, LVM_GETHEADER, 0, 0));
    const int n = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    if (column < 0 || column >= n || position < 0 || position >= n) {
        return false;
    }
    // The order array lists column indices by display position. The column is taken out and put
    // back at `position`: for example, order {0,1,2,3} with column 3 moved to position 1 becomes
    // {0,1,2}, then {0,3,1,2}.
    std::vector<int> order(static_cast<size_t>(n));
    if (SendMessageA(window, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(n),
                     reinterpret_cast<LPARAM>(order.data())) == 0) {
        return false;
    }
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == column) {
            order.erase(order.begin() + static_cast<long>(i));
            break;
        }
    }
    order.insert(order.begin() + position, column);
    const bool done = SendMessageA(window, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(n),
                                   reinterpret_cast<LPARAM>(order.data())) != 0;
    // The whole control is repainted so the cells follow the header order; this happens even when
    // setting the order failed.
    InvalidateRect(window, nullptr, TRUE);
    return done;
}

// LVSCW_AUTOSIZE fits the column to its widest cell text.
bool ListViewControl::autoSizeColumn(int column) {
    return SendMessageA(window, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                        MAKELPARAM(LVSCW_AUTOSIZE, 0)) != 0;
}

uint32_t ListViewControl::extendedStyle() {
    return static_cast<uint32_t>(SendMessageA(window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}

void ListViewControl::setExtendedStyle(uint32_t style) {
    SendMessageA(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style);
}

bool ListViewControl::setupImageLists(bool useSystemIcons) {
    // The control must not destroy the lists: the system's is shared by every
    // program, and ours are destroyed here.
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | LVS_SHAREIMAGELISTS);
    HIMAGELIST small = nullptr;
    if (useSystemIcons) {
        SHFILEINFOA info = {};
        // With SHGFI_SYSICONINDEX the call answers with the system's small-icon list rather than
        // information on a file, and rows then take system icon indices.
        small = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoA("", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    } else {
        small = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
        if (small != nullptr) {
            // One blank image, so rows given image 0 still have a valid index.
            ImageList_SetImageCount(small, 1);
            ownSmallImages = small;
        }
    }
    SendMessageA(window, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));

    HIMAGELIST arrows = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0);
    // Any failure destroys the partial arrow list and returns false, leaving headerImages null so
    // hasHeaderImages reports no arrows; the small list set above stays in place.
    if (arrows == nullptr || !addArrow(arrows, IDB_SORT_ASCENDING) ||
        !addArrow(arrows, IDB_SORT_DESCENDING)) {
        if (arrows != nullptr) {
            ImageList_Destroy(arrows);
        }
        return false;
    }
    HWND header = reinterpret_cast<HWND>(SendMessageA(window, LVM_GETHEADER, 0, 0));
    SendMessageA(header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(arrows));
    headerImages = arrows;
    // True only when both the arrows and a small-icon list are in place.
    return small != nullptr;
}

void ListViewControl::setHeaderImage(int column, int image) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(window, LVM_GETHEADER, 0, 0));
    const int n = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < n; ++c) {
        // Column -1 means every column; any other value touches only that column.
        if (column != -1 && c != column) {
            continue;
        }
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        item.fmt = HDF_STRING;
        // A negative image clears the arrow and leaves the title only; otherwise the arrow is
        // drawn to the right of the title.
        if (image >= 0) {
            item.mask |= HDI_IMAGE;
            item.fmt = HDF_STRING | HDF_IMAGE | HDF_BITMAP_ON_RIGHT;
            item.iImage = image;
        }
        SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
    }
}

LRESULT onListCustomDraw(ReportList& list, NMLVCUSTOMDRAW* draw) {
    CustomDrawInfo info = {};
    info.stage = draw->nmcd.dwDrawStage;
    info.row = static_cast<int>(draw->nmcd.dwItemSpec);
    info.column = draw->iSubItem;
    // Stays -1 unless the stage is subitem pre-paint, so other stages see no row parameter.
    info.rowParam = -1;
    // The row's parameter is read from the control rather than trusted from
    // the notification, which not every version fills in.
    if (info.stage == kDrawSubItemPrePaint && list.listControl != nullptr) {
        list.listControl->rowParam(info.row, info.rowParam);
    }
    info.textColour = draw->clrText;
    info.backgroundColour = draw->clrTextBk;
    // The list's answer becomes the notification's result, and any colours it changed go back into
    // the notification for the control to draw with.
    const int result = list.onCustomDraw(info);
    draw->clrText = info.textColour;
    draw->clrTextBk = info.backgroundColour;
    return result;
}

HWND listWindowOf(const ReportList& list) {
    // dynamic_cast yields null for a control of any other type, so such lists give no window.
    const ListViewControl* control = dynamic_cast<const ListViewControl*>(list.listControl);
    return control == nullptr ? nullptr : control->handle();
}
