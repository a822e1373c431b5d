/*
 * Drives a real Win32 list view through ListViewControl and a TestList subclass. The tests cover
 * fills, in-place refreshes, sorting with header arrows, column order and hiding, stored layouts,
 * custom draw and the find dialog. Each test gets a fresh visible owner window holding a
 * report-mode list view and three items, filled sorted so the rows read A.txt, b.txt, c.txt. The
 * owner's window procedure finds the fixture through GWLP_USERDATA. It forwards the list's
 * custom-draw notifications and the find dialog's message to the list, so painting and searching
 * run the same paths a live window would.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reportlist/find_dialog_win32.h"
#include "reportlist/list_view_control_win32.h"
#include "reportlist/test_list.h"
#include "settings/config_store.h"
#include "support/temp_dir.h"

namespace {

// Counts the cell texts really set, to tell a refresh from a rebuild.
class CountingControl : public ListViewControl {
public:
    using ListViewControl::ListViewControl;
    // Counts before delegating, so failed sets are counted too; tests reset cellsSet to zero right
    // before the fill they measure.
    bool setCellText(int row, int column, const char* text) override {
        ++cellsSet;
        return ListViewControl::setCellText(row, column, text);
    }
    int cellsSet = 0;
};

// Records every cell the control asks colours for.
class DrawnList : public TestList {
public:
    explicit DrawnList(ListControl* control) : TestList(control) {}
    // rowParam carries the item index, not the screen row, so entries stay tied to items whatever
    // the sort; a cell drawn twice is still one set entry.
    void customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) override {
        drawn.insert({static_cast<int>(draw.rowParam), draw.column});
        TestList::customDrawSubItem(item, draw);
        // The colour is read after the base class has chosen it, so only rows that really got this
        // background land in coloured.
        if (draw.backgroundColour == 0xE8FFE8) {
            coloured.insert(static_cast<int>(draw.rowParam));
        }
    }
    std::set<std::pair<int, int>> drawn;
    std::set<int> coloured;
};

class ListViewTest : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        // The static initializer runs on the first SetUp only, so the class is registered once per
        // process; registering the same class name again would fail.
        static const ATOM ownerClass = [] {
            WNDCLASSA windowClass = {};
            windowClass.lpfnWndProc = ownerProc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            windowClass.lpszClassName = "ReportListTestOwner";
            return RegisterClassA(&windowClass);
        }();
        ASSERT_NE(ownerClass, 0);
        owner = CreateWindowExA(0, "ReportListTestOwner", "Report list",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 700, 260, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        listWindow = CreateWindowExA(0, WC_LISTVIEWA, "",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                                     680, 220, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(listWindow, nullptr);
        // The control wraps the list view and the list wraps the control; TearDown deletes them in
        // the reverse order.
        control = new CountingControl(listWindow);
        list = new DrawnList(control);
        // Stored only after both windows exist, so messages sent during creation find a null
        // pointer and fall through to DefWindowProcA in ownerProc.
        SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        list->insertColumns();
        list->setupImageLists();
        list->setExtendedStyle(kStyleFullRowSelect | kStyleHeaderDragDrop | kStyleGridLines, true);
        for (const TestItem& item : {TestItem("b.txt", 9, "alpha"), TestItem("A.txt", 10, "beta"),
                                     TestItem("c.txt", 1000, "gamma")}) {
            list->addItem(item);
        }
        // Filling with true sorts the rows, giving A.txt, b.txt, c.txt by name, and selects and
        // focuses row 0, as the first test checks.
        list->fillList(true);
    }
    void TearDown() override {
        if (owner != nullptr) {
            // Destroying the owner also destroys its child list view; the list and control objects
            // are deleted afterwards.
            DestroyWindow(owner);
        }
        delete list;
        delete control;
    }

    static LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        ListViewTest* self =
            reinterpret_cast<ListViewTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_NOTIFY) {
            NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == self->listWindow && header->code == NM_CUSTOMDRAW) {
                // The custom-draw return value tells the list view which later drawing stages to
                // notify, so it must be returned and not passed to DefWindowProcA.
                return onListCustomDraw(*self->list, reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            }
        }
        // The find dialog reports through this message id rather than WM_NOTIFY; lParam carries
        // its request on to onFindMessage.
        if (self != nullptr && message == FindDialog::findMessage()) {
            self->find.onFindMessage(*self->list, self->listWindow, lParam);
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    // Drains the queued messages without blocking, so painting and dialog notifications can run
    // inside a test.
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // Reads the cell texts through the control in row order; the texts in these tests fit the
    // 64-byte buffer.
    std::vector<std::string> column(int c) {
        std::vector<std::string> texts;
        char buffer[64];
        for (int r = 0; r < control->rowCount(); ++r) {
            control->getCellText(r, c, buffer, sizeof buffer);
            texts.push_back(buffer);
        }
        return texts;
    }
    // Gives the header image index per column, or -1 where none is shown; in the tests ascending
    // reads as image 0 and descending as image 1. An image must also sit right of the header text.
    std::vector<int> headerImages() {
        HWND header = ListView_GetHeader(listWindow);
        std::vector<int> images;
        for (int c = 0; c < 3; ++c) {
            HDITEMA item = {};
            item.mask = HDI_FORMAT | HDI_IMAGE;
            SendMessageA(header, HDM_GETITEMA, c, reinterpret_cast<LPARAM>(&item));
            images.push_back((item.fmt & HDF_IMAGE) != 0 ? item.iImage : -1);
            if ((item.fmt & HDF_IMAGE) != 0) {
                EXPECT_EQ(item.fmt & (HDF_STRING | HDF_BITMAP_ON_RIGHT),
                          HDF_STRING | HDF_BITMAP_ON_RIGHT);
            }
        }
        return images;
    }
    std::vector<int> shown() {
        // Rebuilt first so the answer reflects the current header order and widths; only the first
        // visibleCount entries count.
        list->rebuildVisibleColumns();
        return std::vector<int>(list->visibleColumns.begin(),
                                list->visibleColumns.begin() + list->visibleCount);
    }

    HWND owner = nullptr;
    HWND listWindow = nullptr;
    CountingControl* control = nullptr;
    DrawnList* list = nullptr;
    FindDialog find;
};

}  // namespace

TEST_F(ListViewTest, RowsSurviveARefreshThatSetsOnlyChangedCells) {
    ASSERT_EQ(control->rowCount(), 3);
    EXPECT_EQ(column(0), (std::vector<std::string>{"A.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(control->rowState(0, kRowSelected | kRowFocused), kRowSelected | kRowFocused);
    // Item 0 is b.txt, shown on row 1 after the sort. Changing its size to 12345 and refreshing
    // sets exactly one cell, so the rows are updated in place, not rebuilt.
    list->at(0).size = 12345;
    control->cellsSet = 0;
    list->fillList(false);
    EXPECT_EQ(control->cellsSet, 1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"10", "12345", "1000"}));

    // Item 1 is A.txt; after removal and a refresh its row is gone and the other two keep their
    // order.
    list->removeItem(1);
    list->fillList(false);
    EXPECT_EQ(column(0), (std::vector<std::string>{"b.txt", "c.txt"}));
}

TEST_F(ListViewTest, SortsNumericAndTextColumnsBothWaysWithHeaderArrows) {
    struct Click {
        int column;
        std::vector<std::string> names;
        std::vector<int> arrows;
    };
    // Sizes are 9 (b.txt), 10 (A.txt) and 1000 (c.txt). The first click on column 1 sorts them
    // ascending with image 0, and a second click on it reverses them with image 1. A new column
    // starts ascending again, and names compare regardless of case, so A.txt comes first.
    const Click clicks[] = {
        {1, {"b.txt", "A.txt", "c.txt"}, {-1, 0, -1}},
        {1, {"c.txt", "A.txt", "b.txt"}, {-1, 1, -1}},
        {0, {"A.txt", "b.txt", "c.txt"}, {0, -1, -1}},
        {0, {"c.txt", "b.txt", "A.txt"}, {1, -1, -1}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.column);
        list->sortBy(click.column, false);
        EXPECT_EQ(column(0), click.names);
        EXPECT_EQ(headerImages(), click.arrows);
    }
    // Held on screen on request, for a look at the arrows.
    if (const char* hold = std::getenv("CRUMBLEWICK_HOLD_SECONDS")) {
        // A value atoi cannot read gives zero seconds and the loop ends at once; pumping keeps the
        // window painted while it waits.
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::atoi(hold)) * 1000;
        while (GetTickCount() < end) {
            pump();
            Sleep(50);
        }
    }
}

TEST_F(ListViewTest, HeaderDragAndHiddenColumnsShapeTheShownColumnsAndFindStillSearchesThem) {
    // Display order 2, 0, 1 with column 0 at width 0: the shown columns skip the zero-width one
    // and follow the display order, giving 2 then 1.
    int order[3] = {2, 0, 1};
    ASSERT_TRUE(ListView_SetColumnOrderArray(listWindow, 3, order));
    ListView_SetColumnWidth(listWindow, 0, 0);
    EXPECT_EQ(shown(), (std::vector<int>{2, 1}));

    // The captured layout keeps the hidden column's zero width and records each column's display
    // position, column 2 first and column 0 second.
    list->captureLayout();
    EXPECT_EQ(list->layout.entries[0].width, 0);
    EXPECT_EQ(list->layout.entries[0].position, 1);
    EXPECT_EQ(list->layout.entries[2].position, 0);

    // Find looks at the hidden file-name column as well.
    ASSERT_TRUE(list->findNext(FindRequest{kFindDown | kFindWholeWord, "C.TXT"}));
    EXPECT_EQ(list->selectedItem(), list->itemAt(2));

    // Auto-sizing leaves the zero-width column hidden while giving the others a width.
    list->autoSizeColumns();
    EXPECT_EQ(ListView_GetColumnWidth(listWindow, 0), 0);
    EXPECT_GT(ListView_GetColumnWidth(listWindow, 1), 0);
}

TEST_F(ListViewTest, StoredLayoutReachesTheControl) {
    // The file is written to a temporary directory and read back through ConfigStore under its
    // General section.
    TempDir dir;
    const std::string path = dir.writeFile(
        "layout.cfg", "[General]\r\nColumns=32 00 02 00 00 00 00 00 D0 07 01 00\r\nSort=4096\r\n");
    ConfigStore store(0, path.c_str(), "General");
    // After the exchange the widths are 50, 0 and 90 and the display order is 1, 2, 0; column 1 is
    // then hidden, so the shown columns are 2 and 0.
    list->exchangeColumnSettings(store);
    EXPECT_EQ(ListView_GetColumnWidth(listWindow, 0), 50);
    EXPECT_EQ(ListView_GetColumnWidth(listWindow, 1), 0);
    EXPECT_EQ(ListView_GetColumnWidth(listWindow, 2), 90);  // 2000 is not applied
    int order[3] = {};
    ListView_GetColumnOrderArray(listWindow, 3, order);
    EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(shown(), (std::vector<int>{2, 0}));
    // The sorted refill applies the stored sort setting, which here puts the names in descending
    // order.
    list->fillList(true);
    EXPECT_EQ(column(0), (std::vector<std::string>{"c.txt", "b.txt", "A.txt"}));
}

TEST_F(ListViewTest, CustomDrawAsksColoursForEveryCell) {
    // RDW_UPDATENOW paints before returning, so the custom-draw notifications have arrived by the
    // time pump drains the rest.
    RedrawWindow(listWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
    // Every item must ask for colours for every column; only item 2, c.txt with size 1000, gets
    // the other background.
    for (int item = 0; item < 3; ++item) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(list->drawn.count({item, c}), 1u) << item << "," << c;
        }
    }
    EXPECT_EQ(list->coloured, (std::set<int>{2}));
}

TEST_F(ListViewTest, SelectionHelpersAndImageLists) {
    list->selectAll();
    EXPECT_EQ(list->selectedCount(), 3);
    list->deselectAll();
    EXPECT_EQ(list->selectedCount(), 0);
    // The header carries the two arrow images used for sorting, and the list view has a small-icon
    // image list for its rows.
    EXPECT_TRUE(control->hasHeaderImages());
    HIMAGELIST arrows = reinterpret_cast<HIMAGELIST>(
        SendMessageA(ListView_GetHeader(listWindow), HDM_GETIMAGELIST, 0, 0));
    EXPECT_EQ(ImageList_GetImageCount(arrows), 2);
    EXPECT_NE(ListView_GetImageList(listWindow, LVSIL_SMALL), nullptr);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(listWindow) & 0x31u, 0x31u);
}

TEST_F(ListViewTest, FindDialogSearchesAndIsForgottenWhenClosed) {
    char text[255] = "";
    // Opening again while the dialog exists must return the same window rather than a second one.
    ASSERT_TRUE(find.open(owner, text, sizeof text));
    HWND dialog = find.handle();
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_TRUE(find.open(owner, text, sizeof text));
    EXPECT_EQ(find.handle(), dialog);

    list->deselectAll();
    SetDlgItemTextA(dialog, 0x480, "gamma");  // the dialog's find-text box
    // Clicking OK raises the find message at the owner. After pump the text has been copied into
    // the buffer, and the search has selected item 2, whose third column holds gamma.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    pump();
    EXPECT_STREQ(text, "gamma");
    EXPECT_EQ(list->selectedItem(), list->itemAt(2));

    // Cancel closes the dialog, and the wrapper then drops its handle.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    pump();
    EXPECT_EQ(find.handle(), nullptr);
}
