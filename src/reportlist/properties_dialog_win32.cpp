/*
 * Builds and shows a dialog listing every column of one report item, with a label and a read-only
 * value box per column. buildRows runs when the dialog initialises. It copies the styles and
 * rectangles of two template controls and widens the labels to the longest column title in the
 * dialog's font. It then creates one row per column, resizes the dialog and moves OK below the
 * rows. dialogProc colours the value boxes, and showProperties opens the dialog for the list's
 * selected item and then returns the focus to the list's window.
 */
#include "reportlist/properties_dialog_win32.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/window_helpers_win32.h"
#include "reportlist/list_view_control_win32.h"
#include "reportlist/report_item.h"
#include "reportlist/report_list.h"
#include "resource_ids.h"

namespace {

constexpr int kLabelMargin = 10;
constexpr int kBottomMargin = 21;
constexpr int kButtonGap = 5;
// Value boxes never get narrower than this, however long a translated title
// is: the dialog grows instead.
constexpr int kMinValueWidth = 100;
constexpr COLORREF kValueText = 0xC00000;
constexpr COLORREF kValueBackground = 0xFFFFFF;

// A control's rectangle in its dialog's client coordinates.
RECT clientRectOf(HWND dialog, HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    // The rectangle's two corners are mapped from screen to dialog client coordinates.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool isEditControl(HWND control) {
    // A longer class name is cut to fit and simply fails the comparison.
    char className[16] = "";
    GetClassNameA(control, className, sizeof className);
    return lstrcmpiA(className, "edit") == 0;
}

}  // namespace

PropertiesDialog::PropertiesDialog(ReportList& reportList, ReportItem& shownItem)
    : StandardDialog(IDD_PROPERTIES), list(reportList), item(shownItem) {}

INT_PTR PropertiesDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLORSTATIC) {
        HWND control = reinterpret_cast<HWND>(lParam);
        // Read-only edits ask for static colours; they stay white with dark
        // blue text so the values read as values, not as disabled boxes.
        if (control != nullptr && isEditControl(control)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetBkColor(dc, kValueBackground);
            SetTextColor(dc, kValueText);
            // The stock brush paints the background and is never deleted; other static controls
            // get 0 and keep the default colours.
            return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
        }
        return 0;
    }
    return StandardDialog::dialogProc(message, wParam, lParam);
}

INT_PTR PropertiesDialog::onInitDialog() {
    buildRows();
    centerOnScreen(window);
    return 1;
}

void PropertiesDialog::buildRows() {
    HWND labelTemplate = GetDlgItem(window, IDC_PROPERTIES_LABEL);
    HWND valueTemplate = GetDlgItem(window, IDC_PROPERTIES_VALUE);
    HWND okButton = GetDlgItem(window, IDOK);
    // Without both templates no rows are made and the dialog keeps its resource size.
    if (labelTemplate == nullptr || valueTemplate == nullptr) {
        return;
    }
    // The templates are hidden, so the copies add WS_VISIBLE in order for the made rows to show.
    const DWORD labelStyle =
        static_cast<DWORD>(GetWindowLongA(labelTemplate, GWL_STYLE)) | WS_VISIBLE;
    const DWORD labelExStyle = static_cast<DWORD>(GetWindowLongA(labelTemplate, GWL_EXSTYLE));
    const DWORD valueStyle =
        static_cast<DWORD>(GetWindowLongA(valueTemplate, GWL_STYLE)) | WS_VISIBLE;
    const DWORD valueExStyle = static_cast<DWORD>(GetWindowLongA(valueTemplate, GWL_EXSTYLE));
    const RECT labelRect = clientRectOf(window, labelTemplate);
    const RECT valueRect = clientRectOf(window, valueTemplate);
    const int labelWidth = labelRect.right - labelRect.left;
    const int labelHeight = labelRect.bottom - labelRect.top;
    const int valueWidth = valueRect.right - valueRect.left;
    const int valueHeight = valueRect.bottom - valueRect.top;
    // The rows are drawn in the dialog's font, so they are measured in it.
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));

    int newLabelWidth = labelWidth;
    // If no device context is obtained, the labels keep the template width.
    if (HDC dc = GetDC(window)) {
        HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
        int widest = 0;
        for (int i = 0; i < list.columnCount; ++i) {
            const char* title = list.columns[static_cast<size_t>(i)].title;
            SIZE size = {};
            if (title != nullptr &&
                GetTextExtentPoint32A(dc, title, static_cast<int>(std::strlen(title)), &size) &&
                size.cx > widest) {
                widest = size.cx;
            }
        }
        if (oldFont != nullptr) {
            SelectObject(dc, oldFont);
        }
        ReleaseDC(window, dc);
        // A title longer than half the screen is cut rather than pushing the
        // values off it.
        const int limit = GetSystemMetrics(SM_CXSCREEN) / 2;
        newLabelWidth = widest + kLabelMargin;
        // The cap applies only when half the screen is wider than the template label. For example,
        // a 1024-pixel screen gives a limit of 512, and a 700-pixel title gives 710, which is cut
        // to 512.
        if (limit > labelWidth && newLabelWidth > limit) {
            newLabelWidth = limit;
        }
    }
    // Every pixel the labels widen moves the value boxes right and narrows them by the same
    // amount. For example, labels going from 80 to 130 with values 140 wide give a shift of 50 and
    // values 90 wide, which are raised to 100 with an extraWidth of 10 that the dialog and OK
    // later take up.
    const int shift = newLabelWidth - labelWidth;
    const int newValueLeft = valueRect.left + shift;
    int newValueWidth = valueWidth - shift;
    int extraWidth = 0;
    if (newValueWidth < kMinValueWidth) {
        extraWidth = kMinValueWidth - newValueWidth;
        newValueWidth = kMinValueWidth;
    }

    const int rowStep = valueHeight * rowHeightFactor + rowGap;
    // At least 4096 characters, and more when the list's texts need more.
    std::vector<char> buffer(list.textBufferSize() > 4096 ? list.textBufferSize() : 4096, '\0');
    for (int i = 0; i < list.columnCount; ++i) {
        // Row i sits i steps below the templates, so the first row takes the templates' place.
        const int offset = i * rowStep;
        const char* title = list.columns[static_cast<size_t>(i)].title;
        const std::string labelText = std::string(title != nullptr ? title : "") + ":";
        HWND label = createControl(labelExStyle, "STATIC", labelStyle, labelRect.left,
                                   labelRect.top + offset, newLabelWidth, labelHeight);
        HWND value = createControl(valueExStyle, "EDIT", valueStyle, newValueLeft,
                                   valueRect.top + offset, newValueWidth, valueHeight);
        buffer[0] = '\0';
        // As the list shows it: digests in the letter case the options ask for.
        const char* text = list.cellText(item, i, buffer.data());
        for (HWND control : {label, value}) {
            if (control != nullptr && font != nullptr) {
                // FALSE skips an immediate redraw, since the dialog is not yet shown.
                SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            }
        }
        if (label != nullptr) {
            SetWindowTextA(label, labelText.c_str());
        }
        if (value != nullptr) {
            SetWindowTextA(value, text != nullptr ? text : "");
        }
    }

    RECT windowRect = {};
    RECT clientRect = {};
    GetWindowRect(window, &windowRect);
    GetClientRect(window, &clientRect);
    const int nonClientHeight =
        (windowRect.bottom - windowRect.top) - (clientRect.bottom - clientRect.top);
    RECT okRect = {};
    int okHeight = 0;
    if (okButton != nullptr) {
        okRect = clientRectOf(window, okButton);
        okHeight = okRect.bottom - okRect.top;
    }
    // The height is the non-client frame, plus OK, plus one value height and gap per column, plus
    // a bottom margin.
    const int height =
        nonClientHeight + okHeight + list.columnCount * (valueHeight + rowGap) + kBottomMargin;
    // Keeps the present frame width and adds one pixel and whatever the value boxes needed beyond
    // the template.
    const int width = windowRect.right - windowRect.left + 1 + extraWidth;
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);

    if (okButton != nullptr) {
        // The client rectangle is read again after the resize so OK sits kButtonGap above the new
        // bottom, shifted right by extraWidth.
        GetClientRect(window, &clientRect);
        const int okWidth = okRect.right - okRect.left + 1;
        const int newOkHeight = okHeight + 1;
        SetWindowPos(okButton, nullptr, okRect.left + extraWidth,
                     clientRect.bottom - kButtonGap - newOkHeight, okWidth, newOkHeight,
                     SWP_NOZORDER);
    }
}

void runProperties(HWND owner, ReportList& list, ReportItem& item) {
    PropertiesDialog dialog(list, item);
    dialog.doModal(owner);
}

bool showProperties(HWND owner, ReportList& list) {
    ReportItem* item = list.selectedItem();
    if (item == nullptr) {
        return false;
    }
    runProperties(owner, list, *item);
    // The focus returns only when the list's control is a list view with a window.
    if (HWND listWindow = listWindowOf(list)) {
        SetFocus(listWindow);
    }
    return true;
}
