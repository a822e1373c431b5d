/*
 * Checks the properties dialog, which lists every column of one report item as a label and a
 * read-only value box, against the list it comes from. showAndRead runs the dialog modally through
 * a scripted wrapper. Its script reads captions, texts, control rectangles, styles and control
 * colours into a Shown record while the dialog is up, then clicks OK to end it. rowsOf recovers
 * the rows by walking the dialog's visible children that have no id. The expected labels and
 * values come from the list's column titles and cell texts. The last test reaches the dialog
 * through showProperties and closes it from a thread timer.
 */
#include "reportlist/properties_dialog_win32.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "hashing/file_columns.h"
#include "lang/language_file.h"
#include "lang/string_cache.h"
#include "reportlist/file_list_window_win32.h"
#include "resource_ids.h"
#include "support/own_windows_win32.h"
#include "support/scripted_dialog_win32.h"
#include "support/temp_dir.h"

namespace {

using ScriptedProperties = Scripted<PropertiesDialog>;

// One dialog row: its title label and its value box.
struct Row {
    HWND label;
    HWND value;
};

std::string windowText(HWND window) {
    // Sized from the text length plus one for the terminator, so the whole text is read.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

RECT clientRectOf(HWND dialog, HWND control) {
    RECT rect = {};
    // GetWindowRect gives screen coordinates; mapping both corners into the dialog makes the
    // rectangle comparable with its client rectangle.
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The rows the dialog made: its visible labels and value boxes without an
// id, in the order they were made.
std::vector<Row> rowsOf(HWND dialog) {
    std::vector<HWND> labels;
    std::vector<HWND> values;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // Controls with an id come from the dialog template, such as OK and the template value
        // box, so only the rows made at run time remain.
        if (GetDlgCtrlID(child) != 0 || !IsWindowVisible(child)) {
            continue;
        }
        // Sixteen characters hold both class names compared below; a longer name is cut off by
        // GetClassNameA and simply fails to match.
        char className[16] = "";
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "static") == 0) {
            labels.push_back(child);
        } else if (lstrcmpiA(className, "edit") == 0) {
            values.push_back(child);
        }
    }
    std::vector<Row> rows;
    // Pairs the i-th label with the i-th value box; unmatched extras are dropped, and the
    // expectation below fails when the counts differ.
    for (size_t i = 0; i < labels.size() && i < values.size(); ++i) {
        rows.push_back({labels[i], values[i]});
    }
    EXPECT_EQ(labels.size(), values.size());
    return rows;
}

// Text width of the widest title in the dialog's font.
int widestTitle(HWND dialog, const ReportList& list) {
    HDC dc = GetDC(dialog);
    // The dialog's own font is selected so widths match what the dialog measured; the old object
    // is restored before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const ColumnDef& column : list.columns) {
        SIZE size = {};
        GetTextExtentPoint32A(dc, column.title, static_cast<int>(std::strlen(column.title)), &size);
        widest = size.cx > widest ? size.cx : widest;
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return widest;
}

// What the dialog showed, read while it was open.
struct Shown {
    std::vector<std::string> labels;
    std::vector<std::string> values;
    std::string caption;
    std::string okText;
    int labelWidth = 0;
    int widest = 0;
    int valueLeft = 0;
    int valueRight = 0;
    // Right edge of the template value box, which the value boxes of the rows are expected to
    // keep.
    int templateValueRight = 0;
    // Starts true and is cleared by any row that overlaps the previous one, passes the client's
    // right edge or lets its label reach into its value box.
    bool rowsInsideAndApart = true;
    bool okBelowRows = false;
    bool okInside = false;
    int clientHeight = 0;
    // Worked out from the heights of the OK button and a value box; see showAndRead.
    int expectedClientHeight = 0;
    COLORREF valueTextColour = 0;
    COLORREF valueBackColour = 0;
    // Brushes as returned by the dialog for WM_CTLCOLORSTATIC.
    INT_PTR valueBrush = 0;
    INT_PTR labelBrush = 0;
    COLORREF labelTextColour = 0;
    // Cleared if any value box lacks ES_READONLY or ES_AUTOHSCROLL.
    bool valuesReadOnlyScrolling = true;
};

Shown showAndRead(FileListWindow& window, ReportItem& item,
                  const std::function<void(ScriptedProperties&, Shown&)>& more = nullptr) {
    Shown shown;
    ScriptedProperties dialog(window.list, item);
    // The script runs while the dialog is open, so everything has to be read here; doModal returns
    // only after the OK click at its end.
    dialog.script = [&](ScriptedProperties& d) {
        char caption[128] = "";
        GetWindowTextA(d.window, caption, sizeof caption);
        shown.caption = caption;
        shown.okText = windowText(GetDlgItem(d.window, IDOK));
        const std::vector<Row> rows = rowsOf(d.window);
        RECT client = {};
        GetClientRect(d.window, &client);
        int lastBottom = 0;
        int valueHeight = 0;
        for (const Row& row : rows) {
            shown.labels.push_back(windowText(row.label));
            shown.values.push_back(windowText(row.value));
            const RECT label = clientRectOf(d.window, row.label);
            const RECT value = clientRectOf(d.window, row.value);
            // labelWidth, valueLeft, valueRight and the value height are overwritten on each row,
            // so they hold the last row's values.
            shown.labelWidth = label.right - label.left;
            shown.valueLeft = value.left;
            shown.valueRight = value.right;
            valueHeight = value.bottom - value.top;
            if (value.top < lastBottom || value.right > client.right || label.right > value.left) {
                shown.rowsInsideAndApart = false;
            }
            lastBottom = value.bottom;
            const LONG style = GetWindowLongA(row.value, GWL_STYLE);
            if ((style & ES_READONLY) == 0 || (style & ES_AUTOHSCROLL) == 0) {
                shown.valuesReadOnlyScrolling = false;
            }
        }
        shown.templateValueRight =
            clientRectOf(d.window, GetDlgItem(d.window, IDC_PROPERTIES_VALUE)).right;
        shown.widest = widestTitle(d.window, window.list);
        const RECT ok = clientRectOf(d.window, GetDlgItem(d.window, IDOK));
        shown.okBelowRows = ok.top >= lastBottom;
        shown.okInside = ok.bottom <= client.bottom && ok.right <= client.right;
        shown.clientHeight = client.bottom;
        // OK's height less one, plus each row's value height and 4 pixels of spacing, plus 21. For
        // example, OK 23 high, values 20 high and 10 rows give 22 + 240 + 21 = 283.
        shown.expectedClientHeight =
            (ok.bottom - ok.top - 1) + static_cast<int>(rows.size()) * (valueHeight + 4) + 21;

        // The colours a read-only value box and a label are given.
        if (!rows.empty()) {
            // Read-only edit boxes ask for colours with WM_CTLCOLORSTATIC, so the message is sent
            // here by hand with a DC. The reply is the brush, and the colours the dialog sets are
            // read from the DC before it is released.
            HDC dc = GetDC(rows[0].value);
            shown.valueBrush =
                SendMessageA(d.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(rows[0].value));
            shown.valueTextColour = GetTextColor(dc);
            shown.valueBackColour = GetBkColor(dc);
            ReleaseDC(rows[0].value, dc);
            dc = GetDC(rows[0].label);
            shown.labelBrush =
                SendMessageA(d.window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                             reinterpret_cast<LPARAM>(rows[0].label));
            ReleaseDC(rows[0].label, dc);
        }
        if (more) {
            more(d, shown);
        }
        // Clicking OK ends the modal loop, which lets doModal return.
        SendDlgItemMessageA(d.window, IDOK, BM_CLICK, 0, 0);
    };
    dialog.doModal(window.owner);
    return shown;
}

std::vector<std::string> expectedValues(FileListWindow& window, ReportItem& item) {
    std::vector<std::string> values;
    // Values in column id order through the same cellText the list uses, into a buffer four times
    // the minimum cell size.
    char buffer[kMinCellBuffer * 4];
    for (int c = 0; c < window.list.columnCount; ++c) {
        values.push_back(window.list.cellText(item, c, buffer));
    }
    return values;
}

std::vector<std::string> expectedLabels(FileListWindow& window) {
    std::vector<std::string> labels;
    for (const ColumnDef& column : window.list.columns) {
        // Each label is expected to read as the column title followed by a colon.
        labels.push_back(std::string(column.title) + ":");
    }
    return labels;
}

TEST(PropertiesDialogTest, EveryColumnOfTheItemInIdOrderEvenHiddenOnes) {
    FileListWindow window;
    window.fill();
    // The full-path column is hidden by a zero width; the dialog must still list it.
    ListView_SetColumnWidth(window.listWindow, kColumnFullPath, 0);
    ReportItem& item = *window.list.itemAt(1);
    const Shown shown = showAndRead(
        window, item, [](ScriptedProperties&, Shown&) { FileListWindow::holdForALook(); });
    ASSERT_EQ(shown.labels.size(), static_cast<size_t>(kFileColumnCount));
    EXPECT_EQ(shown.labels, expectedLabels(window));
    EXPECT_EQ(shown.values, expectedValues(window, item));
    EXPECT_EQ(shown.values[kColumnFileVersion], "1.2.3.4");
    EXPECT_EQ(shown.caption, "\xC4\xDD\xA9\xCA");  // the built-in caption in code page 950
    // Labels as wide as the widest title plus 10; the value boxes keep their
    // right edge; the dialog fits the rows with OK below them.
    EXPECT_EQ(shown.labelWidth, shown.widest + 10);
    EXPECT_EQ(shown.valueRight, shown.templateValueRight);
    EXPECT_TRUE(shown.rowsInsideAndApart);
    EXPECT_TRUE(shown.okBelowRows);
    EXPECT_TRUE(shown.okInside);
    // The frame the dialog measures while it is built may differ by a pixel
    // from the frame it has once shown.
    EXPECT_NEAR(shown.clientHeight, shown.expectedClientHeight, 1);
    EXPECT_TRUE(shown.valuesReadOnlyScrolling);
    // White boxes with dark blue text, read-only as they are; labels keep
    // the default colours.
    EXPECT_EQ(shown.valueBrush, reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(shown.valueTextColour, static_cast<COLORREF>(0xC00000));
    EXPECT_EQ(shown.valueBackColour, static_cast<COLORREF>(0xFFFFFF));
    EXPECT_NE(shown.labelBrush, reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(shown.labelTextColour, GetSysColor(COLOR_WINDOWTEXT));
}

// The digests read as in the list and the reports: upper-case when the
// option asks for it, and nothing else changes case.
TEST(PropertiesDialogTest, DigestsFollowTheUpperCaseOption) {
    FileListWindow window;
    window.fill();
    ReportItem& item = *window.list.itemAt(0);
    // Runs once with the option off and once on; the dialog is shown afresh each time, so it reads
    // the option anew.
    for (const int32_t upper : {0, 1}) {
        SCOPED_TRACE(upper);
        window.options.showHashesInUpperCase = upper;
        const Shown shown = showAndRead(window, item, [](ScriptedProperties&, Shown&) {});
        ASSERT_EQ(shown.values.size(), static_cast<size_t>(kFileColumnCount));
        char buffer[kMinCellBuffer * 4];
        // The expected digests come from getColumnText and are upper-cased here only when the
        // option is on; the file name is checked as a column left unchanged.
        for (const int column : {kColumnMd5, kColumnSha1, kColumnCrc32}) {
            std::string digest = item.getColumnText(column, buffer);
            if (upper != 0) {
                for (char& c : digest) {
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                }
            }
            EXPECT_EQ(shown.values[static_cast<size_t>(column)], digest) << column;
        }
        EXPECT_EQ(shown.values[kColumnFileName], item.getColumnText(kColumnFileName, buffer));
    }
}

TEST(PropertiesDialogTest, ALongPathIsWholeAndScrollsInsideItsBox) {
    FileListWindow window;
    // 259 characters: the longest path the platform allows.
    std::string path = "C:\\";
    // "C:\" is 3 characters and each "folder\" adds 7, so the loop stops at 3 + 36 × 7 = 255. 259
    // − 4 − 255 then leaves no room for an 'n', so the name is ".txt" and the length is exactly
    // 259.
    while (path.size() < 250) {
        path += "folder\\";
    }
    path += std::string(259 - 4 - path.size(), 'n') + ".txt";
    ASSERT_EQ(path.size(), 259u);
    window.add(path, 9, 1);
    window.list.fillList(true);
    int firstShownBefore = -1;
    int firstShownAtEnd = -1;
    const Shown shown =
        showAndRead(window, *window.list.itemAt(0), [&](ScriptedProperties& d, Shown&) {
            // The box is picked by column id, since the rows come in column order.
            HWND box = rowsOf(d.window)[kColumnFullPath].value;
            // For a single-line edit this returns the first visible character. 0 before and more
            // than 0 after End shows the box scrolled sideways to the path's end.
            firstShownBefore = static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0));
            SetFocus(box);
            SendMessageA(box, WM_KEYDOWN, VK_END, 0);
            firstShownAtEnd = static_cast<int>(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0));
        });
    ASSERT_EQ(shown.values.size(), static_cast<size_t>(kFileColumnCount));
    // The whole path is in the box, not cut to its width.
    EXPECT_EQ(shown.values[kColumnFullPath], path);
    EXPECT_EQ(shown.values[kColumnFileName], path.substr(path.rfind('\\') + 1));
    EXPECT_EQ(firstShownBefore, 0);
    EXPECT_GT(firstShownAtEnd, 0);
    EXPECT_TRUE(shown.rowsInsideAndApart);
}

TEST(PropertiesDialogTest, TranslatedTitlesWidenTheLabelsAndNarrowTheValues) {
    FileListWindow window;
    window.fill();
    // Shown with the built-in titles, as the baseline for the widths compared below.
    const Shown plain = showAndRead(window, *window.list.itemAt(0));

    TempDir dir;
    // The file gives two column titles, plus a caption and the OK button's text (control id 1) for
    // the dialog.
    const std::string file = dir.writeFile(
        "test_lng.ini",
        "[strings]\r\n1001=Name of the file as it is stored on the disk\r\n1002=MD5 digest\r\n"
        "[dialog_105]\r\ncaption=Properties\r\n1=Close\r\n");
    ASSERT_TRUE(languageFile().load(file.c_str()));
    // The list takes its titles through the string cache when its columns
    // are set up; a cache of its own reads this language file.
    StringCache translated(languageFile());
    for (ColumnDef& column : window.list.columns) {
        column.title = translated.get(column.titleId);
    }
    const Shown shown = showAndRead(window, *window.list.itemAt(0));
    // Cleared after the second show, so later tests get the built-in strings again.
    languageFile().clear();

    ASSERT_EQ(shown.labels.size(), static_cast<size_t>(kFileColumnCount));
    EXPECT_EQ(shown.labels[kColumnFileName], "Name of the file as it is stored on the disk:");
    EXPECT_EQ(shown.labels[kColumnMd5], "MD5 digest:");
    EXPECT_EQ(shown.labels, expectedLabels(window));
    EXPECT_EQ(shown.values, expectedValues(window, *window.list.itemAt(0)));
    EXPECT_EQ(shown.caption, "Properties");
    EXPECT_EQ(shown.okText, "Close");
    EXPECT_EQ(shown.labelWidth, shown.widest + 10);
    // Labels grow with the widest title, and the value boxes move right by the same amount while
    // their right edge stays, so they narrow.
    EXPECT_GT(shown.labelWidth, plain.labelWidth);
    EXPECT_EQ(shown.valueLeft - plain.valueLeft, shown.labelWidth - plain.labelWidth);
    EXPECT_EQ(shown.valueRight, plain.valueRight);
    EXPECT_TRUE(shown.rowsInsideAndApart);
}

// A title from a language file longer than the dialog is wide: the values
// keep a usable width and the dialog grows instead of losing them.
TEST(PropertiesDialogTest, AnOverlongTitleGrowsTheDialogInsteadOfHidingTheValues) {
    FileListWindow window;
    window.fill();
    // The string must outlive the dialog, because the column keeps only its pointer.
    const std::string longTitle(120, 'W');
    window.list.columns[kColumnSize].title = longTitle.c_str();
    const Shown shown = showAndRead(window, *window.list.itemAt(0));
    // At least 100 pixels of value remain, and OK stays inside the grown client area.
    EXPECT_GE(shown.valueRight - shown.valueLeft, 100);
    EXPECT_TRUE(shown.rowsInsideAndApart);
    EXPECT_TRUE(shown.okInside);
    EXPECT_EQ(shown.labels[kColumnSize], longTitle + ":");
}

// Closes the properties dialog of this process once it shows, noting its
// value boxes' count.
struct Closer {
    // A thread timer with no window fires whenever a message loop on this thread dispatches,
    // including the one inside showProperties. findProcessDialog looks for a dialog of this
    // process holding the template value control.
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        HWND dialog = findProcessDialog(GetCurrentProcessId(), IDC_PROPERTIES_VALUE);
        // No dialog yet: wait for the next tick.
        if (dialog == nullptr) {
            return;
        }
        shownRows = static_cast<int>(rowsOf(dialog).size());
        SendDlgItemMessageA(dialog, IDOK, BM_CLICK, 0, 0);
    }
    // -1 means no dialog has been seen since the last reset.
    static inline int shownRows = -1;
};

TEST(PropertiesDialogTest, ShowPropertiesOnlyForExactlyOneSelectedRow) {
    FileListWindow window;
    window.fill();
    struct Case {
        std::vector<int> selected;
        bool shows;
    };
    // No selection and two selected rows show nothing; one selected row shows the dialog with one
    // row per column.
    const Case cases[] = {{{}, false}, {{0, 2}, false}, {{1}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size());
        window.list.deselectAll();
        for (int row : c.selected) {
            window.list.setRowState(row, kRowSelected, kRowSelected);
        }
        SetFocus(window.owner);
        Closer::shownRows = -1;
        // Started before the modal call, so it can close the dialog from within showProperties's
        // own loop.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, Closer::onTimer);
        const bool shown = showProperties(window.owner, window.list);
        // The closer may still be waiting for a dialog that never comes.
        MSG msg;
        // When no dialog is expected, messages are pumped for 200 ms so a pending tick could still
        // run, and shownRows staying -1 shows none appeared. When one is expected the wait is
        // skipped.
        const DWORD end = GetTickCount() + (c.shows ? 0 : 200);
        while (GetTickCount() < end) {
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
            }
            Sleep(10);
        }
        KillTimer(nullptr, timer);
        EXPECT_EQ(shown, c.shows);
        EXPECT_EQ(Closer::shownRows, c.shows ? kFileColumnCount : -1);
        if (c.shows) {
            // After closing, focus goes back to the list window.
            EXPECT_EQ(GetFocus(), window.listWindow);
        }
    }
}

}  // namespace
