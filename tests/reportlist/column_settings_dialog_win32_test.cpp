/*
 * Drives the column settings dialog as a user would. Scripted runs a script while the dialog is
 * open, and Rows reads its row list, check boxes, buttons and width field, and selects, presses,
 * double-clicks and types through window messages. ColumnSettingsTest opens the dialog over a
 * FileListWindow holding a real list view with three records. Each test arranges the list view's
 * columns, runs a script that ends in OK or Cancel, and checks the control's widths and positions,
 * the shown ids, the list's own layout, written reports or a saved and reloaded configuration.
 * Runs that end in OK return true, and those that end in Cancel return false.
 */
#include "reportlist/column_settings_dialog_win32.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "export/report_format.h"
#include "export/report_writer.h"
#include "hashing/file_columns.h"
#include "reportlist/file_list_window_win32.h"
#include "reportlist/test_list.h"
#include "resource_ids.h"
#include "settings/config_store.h"
#include "support/memory_list_control.h"
#include "support/scripted_dialog_win32.h"
#include "support/temp_dir.h"

namespace {

using ScriptedColumns = Scripted<ColumnSettingsDialog>;

// What a user sees and does in the dialog.
struct Rows {
    // Holds the dialog and the handle of its IDC_COLUMNS_LIST row list, so it has to be built
    // inside the script while the dialog window exists.
    explicit Rows(ScriptedColumns& dialog)
        : dialog(dialog), rows(GetDlgItem(dialog.window, IDC_COLUMNS_LIST)) {}

    int count() { return ListView_GetItemCount(rows); }
    // Text of a row's first column, up to 255 characters.
    std::string title(int row) {
        char text[256] = "";
        ListView_GetItemText(rows, row, 0, text, sizeof text);
        return text;
    }
    std::vector<std::string> titles() {
        std::vector<std::string> all;
        for (int r = 0; r < count(); ++r) {
            all.push_back(title(r));
        }
        return all;
    }
    std::vector<bool> checks() {
        std::vector<bool> all;
        for (int r = 0; r < count(); ++r) {
            all.push_back(ListView_GetCheckState(rows, r) != FALSE);
        }
        return all;
    }
    // Index of the first row with that exact title, or -1 when no row matches.
    int rowOf(const char* text) {
        for (int r = 0; r < count(); ++r) {
            if (title(r) == text) {
                return r;
            }
        }
        return -1;
    }
    int selected() { return ListView_GetNextItem(rows, -1, LVNI_SELECTED); }
    // Marks the row both selected and focused. The tests then read button states and the width
    // field, which follow the selected row.
    void select(int row) {
        ListView_SetItemState(rows, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog.window, id)) != FALSE; }
    // A click on a disabled button does nothing, as for the user.
    bool press(int id) {
        if (!enabled(id)) {
            return false;
        }
        SendDlgItemMessageA(dialog.window, id, BM_CLICK, 0, 0);
        return true;
    }
    // Aims at the middle of the row's label rectangle, then sends the double click followed by the
    // button release.
    void doubleClick(int row) {
        RECT rect = {};
        ListView_GetItemRect(rows, row, &rect, LVIR_LABEL);
        const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        SendMessageA(rows, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        SendMessageA(rows, WM_LBUTTONUP, 0, point);
    }
    // Keystrokes into the width field, which takes only digits, three at most.
    void typeWidth(const char* keys) {
        HWND field = GetDlgItem(dialog.window, IDC_COLUMNS_WIDTH);
        // Selecting all and sending one backspace empties the field, so the keys replace the old
        // width instead of adding to it.
        SendMessageA(field, EM_SETSEL, 0, -1);
        SendMessageA(field, WM_CHAR, VK_BACK, 0);
        for (const char* key = keys; *key != '\0'; ++key) {
            // Going through unsigned char keeps characters above 127 from sign-extending into a
            // huge WPARAM.
            SendMessageA(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*key)), 0);
        }
    }
    // Text put into the field at once, as a paste past its checks would.
    void pasteWidth(const char* text) { SetDlgItemTextA(dialog.window, IDC_COLUMNS_WIDTH, text); }
    // Reads the field back, up to 15 characters, to show what its filter left.
    std::string widthField() {
        char text[16] = "";
        GetDlgItemTextA(dialog.window, IDC_COLUMNS_WIDTH, text, sizeof text);
        return text;
    }

    ScriptedColumns& dialog;
    HWND rows;
};

// The list's resolved title for a column id, which is the text the dialog shows on that column's
// row.
const char* titleOf(FileListWindow& window, int column) {
    return window.list.columns[static_cast<size_t>(column)].title;
}

// Titles for the given ids in the given order, for comparing with the dialog's rows.
std::vector<std::string> titlesOf(FileListWindow& window, const std::vector<int>& ids) {
    std::vector<std::string> titles;
    for (int id : ids) {
        titles.push_back(titleOf(window, id));
    }
    return titles;
}

class ColumnSettingsTest : public testing::Test {
protected:
    // Three records are in the list view before each test.
    void SetUp() override { window.fill(); }

    // Runs the dialog over the list with `script` as the user.
    bool run(const std::function<void(Rows&)>& script) {
        // A new dialog is made over the list for each run, so every run starts from the list's
        // current columns.
        ScriptedColumns dialog(window.list);
        dialog.script = [&](ScriptedColumns& d) {
            Rows rows(d);
            script(rows);
        };
        return dialog.run(window.owner);
    }

    FileListWindow window;
};

TEST_F(ColumnSettingsTest, RowsFollowTheHeaderOrderAndCancelAfterChangesLeavesTheList) {
    // The user dragged CRC32 to the front and hid the full path.
    std::vector<int> order(kFileColumnCount);
    // Identity order with CRC32 moved to the front, the order a header drag would leave.
    for (int c = 0; c < kFileColumnCount; ++c) {
        order[static_cast<size_t>(c)] = c;
    }
    order.erase(order.begin() + kColumnCrc32);
    order.insert(order.begin(), kColumnCrc32);
    ASSERT_TRUE(ListView_SetColumnOrderArray(window.listWindow, kFileColumnCount, order.data()));
    // Width 0 hides the full path. CRC32's width of 77 is what the width field must show while the
    // first row is selected.
    ListView_SetColumnWidth(window.listWindow, kColumnFullPath, 0);
    ListView_SetColumnWidth(window.listWindow, kColumnCrc32, 77);
    // Taken before the dialog runs, for comparing after Cancel.
    const auto before = window.columnsShown();
    const std::vector<int> shownBefore = window.shownIds();

    std::vector<std::string> titles;
    std::vector<bool> checks;
    std::string firstWidth;
    // Each flag starts at the opposite of its expected value, so a script that never ran fails the
    // asserts.
    bool upOnFirst = true;
    bool downOnFirst = false;
    bool downOnLast = true;
    bool showOnShown = true;
    bool hideOnShown = false;
    bool showOnHidden = false;
    bool hideOnHidden = true;
    const bool ok = run([&](Rows& rows) {
        titles = rows.titles();
        checks = rows.checks();
        firstWidth = rows.widthField();
        upOnFirst = rows.enabled(IDC_COLUMNS_UP);
        downOnFirst = rows.enabled(IDC_COLUMNS_DOWN);
        showOnShown = rows.enabled(IDC_COLUMNS_SHOW);
        hideOnShown = rows.enabled(IDC_COLUMNS_HIDE);
        // Show and Hide are first read on a shown row, then on the hidden full path row.
        rows.select(rows.rowOf(titleOf(window, kColumnFullPath)));
        showOnHidden = rows.enabled(IDC_COLUMNS_SHOW);
        hideOnHidden = rows.enabled(IDC_COLUMNS_HIDE);
        // The last row cannot move down, so Down must be disabled there.
        rows.select(rows.count() - 1);
        downOnLast = rows.enabled(IDC_COLUMNS_DOWN);
        // Every kind of change, then Cancel.
        rows.press(IDC_COLUMNS_UP);
        rows.press(IDC_COLUMNS_HIDE);
        rows.typeWidth("55");
        rows.select(rows.rowOf(titleOf(window, kColumnFullPath)));
        rows.press(IDC_COLUMNS_SHOW);
        rows.press(IDC_COLUMNS_DEFAULTS);
        rows.press(IDCANCEL);
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(titles.size(), static_cast<size_t>(kFileColumnCount));
    // Rows follow the header order, not the id order, and only the hidden full path row is
    // unchecked.
    EXPECT_EQ(titles, titlesOf(window, order));
    for (size_t r = 0; r < checks.size(); ++r) {
        EXPECT_EQ(checks[r], order[r] != kColumnFullPath) << titles[r];
    }
    EXPECT_EQ(firstWidth, "77");
    EXPECT_FALSE(upOnFirst);
    EXPECT_TRUE(downOnFirst);
    EXPECT_FALSE(downOnLast);
    EXPECT_FALSE(showOnShown);
    EXPECT_TRUE(hideOnShown);
    EXPECT_TRUE(showOnHidden);
    EXPECT_FALSE(hideOnHidden);

    // After Cancel, widths, positions and shown ids equal those taken before, and focus is back on
    // the list view.
    EXPECT_EQ(window.columnsShown(), before);
    EXPECT_EQ(window.shownIds(), shownBefore);
    EXPECT_EQ(GetFocus(), window.listWindow);
}

TEST_F(ColumnSettingsTest, OkAppliesOrderHidingAndWidthToTheListAndItsReports) {
    const bool ok = run([&](Rows& rows) {
        // MD5 two places up, to the front; the moved row stays selected.
        rows.select(rows.rowOf(titleOf(window, kColumnMd5)));
        rows.press(IDC_COLUMNS_UP);
        rows.press(IDC_COLUMNS_UP);
        // Hidden: the full path and, through a double click, the created time.
        rows.select(rows.rowOf(titleOf(window, kColumnFullPath)));
        rows.press(IDC_COLUMNS_HIDE);
        // Its unchecked box goes with it past the CRC32 row.
        rows.press(IDC_COLUMNS_UP);
        rows.doubleClick(rows.rowOf(titleOf(window, kColumnCreated)));
        // The extension goes one place down from the end: it cannot.
        rows.select(rows.rowOf(titleOf(window, kColumnExtension)));
        rows.press(IDC_COLUMNS_DOWN);
        // The file name moves down one place and gets 80 pixels.
        rows.select(rows.rowOf(titleOf(window, kColumnFileName)));
        rows.press(IDC_COLUMNS_DOWN);
        rows.typeWidth("80");
        FileListWindow::holdForALook();
        rows.press(IDOK);
    });
    ASSERT_TRUE(ok);
    // Left-to-right ids after OK; the full path and the created time are missing because they were
    // hidden.
    const std::vector<int> expected = {
        kColumnMd5,  kColumnSha1,        kColumnFileName,       kColumnCrc32,     kColumnModified,
        kColumnSize, kColumnFileVersion, kColumnProductVersion, kColumnIdentical, kColumnExtension};
    EXPECT_EQ(window.shownIds(), expected);
    const auto shown = window.columnsShown();
    // The file name keeps the 80 typed for it, and both hidden columns have width 0.
    EXPECT_EQ(shown[kColumnFileName].first, 80);
    EXPECT_EQ(shown[kColumnFullPath].first, 0);
    EXPECT_EQ(shown[kColumnCreated].first, 0);
    // Positions are the distinct numbers 0 to n - 1 and the list's own layout
    // agrees with the control.
    std::vector<bool> taken(kFileColumnCount, false);
    for (int c = 0; c < kFileColumnCount; ++c) {
        const int position = shown[static_cast<size_t>(c)].second;
        ASSERT_GE(position, 0);
        ASSERT_LT(position, kFileColumnCount);
        EXPECT_FALSE(taken[static_cast<size_t>(position)]);
        taken[static_cast<size_t>(position)] = true;
        EXPECT_EQ(window.list.layout.entries[static_cast<size_t>(c)].position, position);
        EXPECT_EQ(window.list.layout.entries[static_cast<size_t>(c)].width,
                  shown[static_cast<size_t>(c)].first);
    }
    EXPECT_EQ(GetFocus(), window.listWindow);

    // Reports written afterwards follow the new layout.
    TempDir dir;
    const std::string tabs = dir.path("report.txt");
    ASSERT_TRUE(writeAllItems(window.list, tabs.c_str(), kFormatTabDelimited));
    std::string expectedLines;
    // Room for one cell's text from getColumnText.
    char buffer[kMinCellBuffer * 4];
    // Each tab-delimited record is its cells in the new order, each followed by a tab and ending
    // in CRLF; all records are searched for as one block.
    for (int i = 0; i < window.list.itemCount(); ++i) {
        for (int c : expected) {
            expectedLines += window.list.itemAt(i)->getColumnText(c, buffer);
            expectedLines += "\t";
        }
        expectedLines += "\r\n";
    }
    const std::string written = readFileBytes(tabs);
    EXPECT_NE(written.find(expectedLines), std::string::npos) << written;

    const std::string text = dir.path("report-text.txt");
    ASSERT_TRUE(writeAllItems(window.list, text.c_str(), kFormatText));
    const std::string plain = readFileBytes(text);
    // Each title must start a line after the previous match, which proves the text report lists
    // the columns in the new order.
    size_t at = 0;
    for (int c : expected) {
        const size_t found = plain.find(std::string("\n") + titleOf(window, c), at);
        ASSERT_NE(found, std::string::npos) << titleOf(window, c);
        at = found + 1;
    }
    // The hidden full path's title starts no line of the text report.
    EXPECT_EQ(plain.find(std::string("\n") + titleOf(window, kColumnFullPath)), std::string::npos);
}

TEST_F(ColumnSettingsTest, AHiddenColumnComesBackAtItsDefaultWidth) {
    ASSERT_TRUE(run([&](Rows& rows) {
        // "Hide" on the first row works like on any other.
        EXPECT_EQ(rows.selected(), 0);
        rows.press(IDC_COLUMNS_HIDE);
        rows.press(IDOK);
    }));
    // Hiding gives the file name width 0, and MD5 becomes the first shown column.
    EXPECT_EQ(window.columnsShown()[kColumnFileName].first, 0);
    EXPECT_EQ(window.shownIds().front(), kColumnMd5);

    bool uncheckedOnReopen = false;
    // On reopening, the first row is still the hidden, unchecked file name. Show brings it back at
    // its default width rather than the 0 it had, and at the front.
    ASSERT_TRUE(run([&](Rows& rows) {
        uncheckedOnReopen = !rows.checks()[0];
        rows.select(0);
        rows.press(IDC_COLUMNS_SHOW);
        rows.press(IDOK);
    }));
    EXPECT_TRUE(uncheckedOnReopen);
    EXPECT_EQ(window.columnsShown()[kColumnFileName].first,
              kFileColumns[kColumnFileName].defaultWidth);
    EXPECT_EQ(window.shownIds().front(), kColumnFileName);
}

TEST_F(ColumnSettingsTest, DefaultsShowEveryColumnInIdOrderAtItsDefaultWidth) {
    // Reversed order, with widths alternating 0 and 33, so no column starts at its default width
    // or position.
    int order[kFileColumnCount];
    for (int c = 0; c < kFileColumnCount; ++c) {
        order[c] = kFileColumnCount - 1 - c;
        ListView_SetColumnWidth(window.listWindow, c, c % 2 == 0 ? 0 : 33);
    }
    ASSERT_TRUE(ListView_SetColumnOrderArray(window.listWindow, kFileColumnCount, order));
    std::vector<bool> checks;
    ASSERT_TRUE(run([&](Rows& rows) {
        rows.press(IDC_COLUMNS_DEFAULTS);
        checks = rows.checks();
        rows.press(IDOK);
    }));
    // Defaults checks every row, and OK puts each column at its default width with position equal
    // to its id.
    EXPECT_EQ(checks, std::vector<bool>(kFileColumnCount, true));
    const auto shown = window.columnsShown();
    for (int c = 0; c < kFileColumnCount; ++c) {
        EXPECT_EQ(shown[static_cast<size_t>(c)],
                  std::make_pair(static_cast<int>(kFileColumns[c].defaultWidth), c));
    }
}

TEST_F(ColumnSettingsTest, OnlyWidthsFromOneTo999ForTheSelectedRowAreTaken) {
    struct Entry {
        const char* text;
        bool typed;
        int width;  // 0: the width stays what it was
    };
    // Typed entries go through the field's key filter, while pasted ones bypass it. Typed "7x"
    // leaves 7, so the width is 7. Pasted "1000", "12a" and "-5" reach OK and are refused. "0",
    // "000" and an empty field are refused too, so the width stays as it was.
    const Entry entries[] = {
        {"80", true, 80},   {"999", true, 999}, {"1", true, 1},   {"0", true, 0}, {"000", true, 0},
        {"1000", false, 0}, {"12a", false, 0},  {"-5", false, 0}, {"", true, 0},  {"7x", true, 7},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.text);
        // Read again on each pass, since earlier entries change SHA1's width.
        const int before = window.columnsShown()[kColumnSha1].first;
        std::string field;
        ASSERT_TRUE(run([&](Rows& rows) {
            rows.select(rows.rowOf(titleOf(window, kColumnSha1)));
            if (entry.typed) {
                rows.typeWidth(entry.text);
            } else {
                rows.pasteWidth(entry.text);
            }
            field = rows.widthField();
            rows.press(IDOK);
        }));
        EXPECT_EQ(window.columnsShown()[kColumnSha1].first, entry.width != 0 ? entry.width : before)
            << "field held " << field;
    }
    // Typing four digits stops at three.
    std::string field;
    // The result is not checked, because the run ends in Cancel; only the field's text matters.
    run([&](Rows& rows) {
        rows.typeWidth("1234");
        field = rows.widthField();
        rows.press(IDCANCEL);
    });
    EXPECT_EQ(field, "123");
}

TEST_F(ColumnSettingsTest, TheLayoutSurvivesASaveAndALoadThroughTheConfiguration) {
    ASSERT_TRUE(run([&](Rows& rows) {
        // The moved row stays selected, so after five moves up the typed 123 goes to the size
        // column.
        rows.select(rows.rowOf(titleOf(window, kColumnSize)));
        for (int i = 0; i < 5; ++i) {
            rows.press(IDC_COLUMNS_UP);
        }
        rows.typeWidth("123");
        rows.select(rows.rowOf(titleOf(window, kColumnSha1)));
        rows.press(IDC_COLUMNS_HIDE);
        rows.press(IDOK);
    }));
    const auto saved = window.columnsShown();
    const std::vector<int> savedIds = window.shownIds();
    TempDir dir;
    const std::string file = dir.path("settings.cfg");
    {
        // The writing store lives only in this block, so it is gone before the reading store opens
        // the same file.
        ConfigStore store(1, file.c_str(), "Settings");
        window.list.exchangeColumnSettings(store);
    }
    // A second window, filled the same way, stands in for a restart. Loading the saved section
    // must give it the same widths, positions and shown ids.
    FileListWindow restarted;
    restarted.fill();
    ConfigStore store(0, file.c_str(), "Settings");
    restarted.list.exchangeColumnSettings(store);
    EXPECT_EQ(restarted.columnsShown(), saved);
    EXPECT_EQ(restarted.shownIds(), savedIds);
    // Moved five places up, the size column is third from the left.
    EXPECT_EQ(savedIds[2], kColumnSize);
    EXPECT_EQ(saved[kColumnSize].first, 123);
    EXPECT_EQ(saved[kColumnSha1].first, 0);
}

// A list whose control is no list view: titles come from the list itself.
// A column without a title gets no row and is placed after the rows, so the
// positions stay distinct and the layout is taken.
TEST(ColumnSettingsWithoutTitleTest, AColumnWithoutATitleKeepsTheLayoutValid) {
    MemoryListControl control;
    TestList list(&control);
    list.insertColumns();
    list.columns[1].title = nullptr;
    ScriptedColumns dialog(list);
    std::vector<std::string> titles;
    dialog.script = [&](ScriptedColumns& d) {
        Rows rows(d);
        titles = rows.titles();
        // Row 1 is column 2, because column 1 has no row; Up moves it in front of column 0.
        rows.select(1);
        rows.press(IDC_COLUMNS_UP);
        rows.press(IDOK);
    };
    ASSERT_TRUE(dialog.run(nullptr));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], list.columns[0].title);
    EXPECT_EQ(titles[1], list.columns[2].title);
    std::vector<int> positions;
    for (int c = 0; c < 3; ++c) {
        int width = 0;
        int position = -1;
        control.getColumn(c, width, position);
        positions.push_back(position);
    }
    // Column 2 comes first and column 0 second, and the column without a title is placed last, at
    // position 2.
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 0}));
}

}  // namespace
