/*
 * Exercises the list logic of ReportList through TestList against MemoryListControl, an in-memory
 * control. The control records rows, cells, reservations, selection, header images and style, so
 * fills, refreshes, sorting, selection, find and custom draw are checked without windows. Rows
 * builds a list over such a control, adds the given items and fills without sorting, which keeps
 * them in the order they were added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportlist/test_list.h"
#include "support/memory_list_control.h"

namespace {

struct Rows {
    // Declared before list so it is constructed first and destroyed last; list keeps its address.
    MemoryListControl control;
    TestList list{&control};

    Rows(std::initializer_list<TestItem> items) {
        list.insertColumns();
        for (const TestItem& item : items) {
            list.addItem(item);
        }
        list.fillList(false);
    }

    std::vector<std::string> column(int c) {
        std::vector<std::string> texts;
        for (const auto& row : control.rows) {
            // A row with fewer cells than c reads as empty, since an empty cell is never set.
            texts.push_back(row.cells.size() > static_cast<size_t>(c) ? row.cells[c] : "");
        }
        return texts;
    }
    std::vector<int> selected() {
        std::vector<int> rows;
        // Walks the selected rows through the control until it answers with a negative row.
        for (int r = list.firstSelectedRow(); r >= 0; r = control.nextSelectedRow(r)) {
            rows.push_back(r);
        }
        return rows;
    }
    void select(std::initializer_list<int> rows) {
        list.deselectAll();
        for (int r : rows) {
            list.setRowState(r, kRowSelected, kRowSelected);
        }
    }
};

}  // namespace

TEST(ReportRows, FillListAddsRowsWithTextsImageAndItemIndex) {
    Rows rows{{"b", 20, "x"}, {"a", 3, "y"}};
    ASSERT_EQ(rows.list.rowCount(), 2);
    EXPECT_EQ(rows.column(0), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(rows.column(1), (std::vector<std::string>{"20", "3"}));
    EXPECT_EQ(rows.column(2), (std::vector<std::string>{"x", "y"}));
    // A row's param is its item's index, and its image matches the item's imageIndex, 7 here; a
    // row past the end yields no item.
    EXPECT_EQ(rows.control.rows[1].param, 1);
    EXPECT_EQ(rows.control.rows[1].image, 7);
    EXPECT_EQ(rows.list.at(1).imageIndex, 7);
    EXPECT_EQ(rows.list.itemOfRow(1), rows.list.itemAt(1));
    EXPECT_EQ(rows.list.itemOfRow(2), nullptr);
}

// Rows added in bulk: room for all of them is made once, before the first is
// appended, and a new row's cells are set once each, empty ones not at all.
TEST(ReportRows, FillListReservesTheRowsAheadAndSetsNewCellsOnce) {
    Rows rows{{"a", 1, "x"}, {"b", 2, ""}, {"c", 3, "z"}};
    // The first fill records {3, 0} and, after two additions, {5, 3}: the row count reached and
    // the rows already there.
    EXPECT_EQ(rows.control.reserves, (std::vector<std::pair<int, int>>{{3, 0}}));
    // 5 counts the three sizes and the two non-empty notes; the name cells are not among the
    // counted sets, and b's empty note is skipped.
    EXPECT_EQ(rows.control.cellsSet, 5);
    EXPECT_EQ(rows.column(2), (std::vector<std::string>{"x", "", "z"}));

    rows.control.reserves.clear();
    rows.control.cellsSet = 0;
    rows.list.addItem(TestItem("d", 4, "w"));
    rows.list.addItem(TestItem("e", 5));
    rows.list.fillList(false);
    EXPECT_EQ(rows.control.reserves, (std::vector<std::pair<int, int>>{{5, 3}}));
    // 3 is the two new sizes plus d's note.
    EXPECT_EQ(rows.control.cellsSet, 3);
    EXPECT_EQ(rows.column(0), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(rows.column(1), (std::vector<std::string>{"1", "2", "3", "4", "5"}));

    // Nothing new: no room asked for.
    rows.control.reserves.clear();
    rows.list.fillList(false);
    EXPECT_TRUE(rows.control.reserves.empty());
}

TEST(ReportRows, RefreshKeepsRowsAndSetsOnlyChangedCells) {
    Rows rows{{"a", 1}, {"b", 2}, {"c", 3}};
    rows.select({1});
    rows.control.cellsSet = 0;
    rows.list.at(2).size = 30;
    rows.list.fillList(false);
    // One changed size means one cell set, and the selection of row 1 survives the refresh.
    EXPECT_EQ(rows.control.cellsSet, 1);
    EXPECT_EQ(rows.column(1), (std::vector<std::string>{"1", "2", "30"}));
    EXPECT_EQ(rows.selected(), (std::vector<int>{1}));

    rows.list.at(0).size = 10;
    rows.control.cellsSet = 0;
    // refreshAllRows likewise sets only the changed cell.
    rows.list.refreshAllRows();
    EXPECT_EQ(rows.control.cellsSet, 1);
}

TEST(ReportRows, RemovedItemLosesItsRowAndARefilledSlotIsAppendedBeforeTheSort) {
    Rows rows{{"c", 1}, {"a", 2}, {"b", 3}};
    rows.list.removeItem(0);
    // Removing item 0 ("c") frees its slot. The added "d" reuses it, so its row carries param 0,
    // and without sorting it is appended at the end.
    rows.list.fillList(false);
    EXPECT_EQ(rows.column(0), (std::vector<std::string>{"a", "b"}));

    rows.list.addItem(TestItem("d", 4));
    rows.list.fillList(false);
    EXPECT_EQ(rows.column(0), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(rows.control.rows[2].param, 0);

    // Column 0 descending: the sorted fill puts the new "0" last, after d, b and a.
    rows.list.sortSetting = 0 | kSortDescending;
    rows.list.addItem(TestItem("0", 5));
    rows.select({1});
    rows.list.fillList(true);
    EXPECT_EQ(rows.column(0), (std::vector<std::string>{"d", "b", "a", "0"}));
    // Row 0 is selected and focused; the row selected before stays selected.
    EXPECT_EQ(rows.selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rows.control.rowState(0, kRowFocused), kRowFocused);
}

TEST(ReportRows, SortByClicksAndDirections) {
    struct Click {
        int column;
        bool keep;
        int32_t setting;
        std::vector<std::string> names;
        std::vector<int> arrows;
    };
    // Sizes order numerically (9 before 10) where texts would not.
    const Click clicks[] = {
        {1, false, 1, {"b", "A", "c"}, {-1, 0, -1}},
        {1, false, 1 | kSortDescending, {"c", "A", "b"}, {-1, 1, -1}},
        {0, false, 0, {"A", "b", "c"}, {0, -1, -1}},
        {0, false, kSortDescending, {"c", "b", "A"}, {1, -1, -1}},
        {kSortStored, true, kSortDescending, {"c", "b", "A"}, {1, -1, -1}},
        {2, true, 2, {"b", "c", "A"}, {-1, -1, 0}},
        {2, true, 2, {"b", "c", "A"}, {-1, -1, 0}},
        // A stored column outside the table shows no arrow; its texts are all
        // empty, so the (here stable) order stays.
        {40, false, 40, {"b", "c", "A"}, {-1, -1, -1}},
    };
    Rows rows{{"A", 10, "z"}, {"b", 9, "m"}, {"c", 100, "n"}};
    rows.list.setupImageLists();
    // Sizes 10, 9, 100 and notes z, m, n. Without keep, a repeat click on the same column flips
    // the direction. kSortStored with keep re-applies the stored setting unchanged, and keep on
    // column 2 never flips, so its second click stays ascending.
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.column);
        rows.list.sortBy(click.column, click.keep);
        // sortSetting and currentSort agree after every click.
        EXPECT_EQ(rows.list.sortSetting, click.setting);
        EXPECT_EQ(rows.list.currentSort, click.setting);
        EXPECT_EQ(rows.column(0), click.names);
        EXPECT_EQ(rows.control.headerImage, click.arrows);
    }
}

TEST(ReportRows, SelectionHelpers) {
    Rows rows{{"a"}, {"b"}, {"c"}};
    // selectedItem gives an item only when exactly one row is selected; none or all three give
    // null.
    EXPECT_EQ(rows.list.selectedItem(), nullptr);
    rows.list.selectAll();
    EXPECT_EQ(rows.list.selectedCount(), 3);
    EXPECT_EQ(rows.list.selectedItem(), nullptr);
    rows.list.deselectAll();
    EXPECT_EQ(rows.list.firstSelectedRow(), -1);
    rows.list.setRowState(2, kRowSelected, kRowSelected);
    EXPECT_TRUE(rows.list.isRowSelected(2));
    EXPECT_FALSE(rows.list.isRowSelected(1));
    EXPECT_EQ(rows.list.selectedItem(), rows.list.itemAt(2));
}

TEST(ReportRows, MatchesFind) {
    struct Case {
        const char* text;
        uint32_t flags;
        bool searchAll;
        bool matches;
    };
    // Item: name "Report.TXT", size 1234, note "hidden note".
    const Case cases[] = {
        {"port", 0, true, true},
        {"PORT.t", 0, true, true},
        {"PORT", kFindMatchCase, true, false},
        {"Report.TXT", kFindWholeWord | kFindMatchCase, true, true},
        {"report.txt", kFindWholeWord, true, true},
        {"report.txt", kFindWholeWord | kFindMatchCase, true, false},
        {"Report", kFindWholeWord, true, false},
        {"1234", kFindWholeWord, true, true},
        {"hidden note", kFindWholeWord, true, true},
        {"hidden", 0, false, false},  // only column 0 searched
        {"xyz", 0, true, false},
    };
    TestList list;
    TestItem item("Report.TXT", 1234, "hidden note");
    // Plain search is a case-insensitive substring match, and kFindMatchCase makes the case count.
    // With kFindWholeWord a part such as "Report" misses "Report.TXT", while full cell texts,
    // spaces included, match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        list.searchAll = c.searchAll;
        EXPECT_EQ(list.matchesFind(item, FindRequest{c.flags, c.text}), c.matches);
    }
}

TEST(ReportRows, FindNextWalksFromTheSelectionAndWrapsOnce) {
    struct Case {
        const char* name;
        std::vector<int> selectedBefore;
        uint32_t direction;
        const char* text;
        bool found;
        std::vector<int> selectedAfter;
    };
    // Rows: 0 "ab", 1 "x", 2 "ab", 3 "y".
    const Case cases[] = {
        {"down from the selection", {0}, kFindDown, "ab", true, {2}},
        {"down from the last row wraps to row 0", {3}, kFindDown, "ab", true, {0}},
        {"up from the selection", {2}, 0, "ab", true, {0}},
        {"up from row 0 wraps to the last rows", {0}, 0, "ab", true, {2}},
        {"nothing selected, down starts at row 0", {}, kFindDown, "ab", true, {0}},
        {"nothing selected, up starts at row 0", {}, 0, "y", true, {3}},
        {"nothing selected, up finds row 0 first", {}, 0, "ab", true, {0}},
        {"the only match is the selected row", {1}, kFindDown, "x", true, {1}},
        {"first of several selected rows counts", {0, 3}, kFindDown, "ab", true, {2}},
        {"no match leaves the selection", {1, 3}, kFindDown, "zz", false, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list per case, so no selection carries over.
        Rows rows{{"ab"}, {"x"}, {"ab"}, {"y"}};
        rows.select({});
        for (int r : c.selectedBefore) {
            rows.list.setRowState(r, kRowSelected, kRowSelected);
        }
        // Reset so the check below shows that the found row was scrolled into view.
        rows.control.lastVisibleRow = -1;
        // The search starts after the first selected row, or before it going up, and wraps once.
        // With nothing selected it checks row 0 first in either direction, and a lone match on the
        // selected row is found after the wrap.
        EXPECT_EQ(rows.list.findNext(FindRequest{c.direction, c.text}), c.found);
        EXPECT_EQ(rows.selected(), c.selectedAfter);
        if (c.found) {
            // The found row replaces the selection, is focused and is the one made visible.
            EXPECT_EQ(rows.control.lastVisibleRow, c.selectedAfter[0]);
            EXPECT_EQ(rows.control.rowState(c.selectedAfter[0], kRowFocused), kRowFocused);
        }
    }
}

TEST(ReportRows, FindNextOnAnEmptyListEndsAtOnce) {
    Rows rows{};
    // An empty list returns false straight away.
    EXPECT_FALSE(rows.list.findNext(FindRequest{kFindDown, ""}));
}

TEST(ReportRows, CustomDrawStages) {
    Rows rows{{"small", 1}, {"large", 1000}};
    // Column 2 at width 0 leaves two visible columns after the pre-paint rebuild.
    rows.control.setColumnWidth(2, 0);
    CustomDrawInfo draw{kDrawPrePaint, 0, 0, 0, 0, 0xFFFFFF};
    // The pre-paint and item pre-paint stages both ask for the next level of notifications.
    EXPECT_EQ(rows.list.onCustomDraw(draw), kDrawNotifyItems);
    EXPECT_EQ(rows.list.visibleCount, 2);  // rebuilt before painting
    draw.stage = kDrawItemPrePaint;
    EXPECT_EQ(rows.list.onCustomDraw(draw), kDrawNotifyItems);

    draw.stage = kDrawSubItemPrePaint;
    draw.rowParam = 1;
    // Row param 1 is the item with size 1000 and gets the changed background. Item 0, size 1,
    // keeps the white it was given, yet both answer kDrawNewColours.
    EXPECT_EQ(rows.list.onCustomDraw(draw), kDrawNewColours);
    EXPECT_EQ(draw.backgroundColour, 0xE8FFE8u);
    draw.rowParam = 0;
    draw.backgroundColour = 0xFFFFFF;
    EXPECT_EQ(rows.list.onCustomDraw(draw), kDrawNewColours);
    EXPECT_EQ(draw.backgroundColour, 0xFFFFFFu);

    draw.stage = 0x10002;  // item post-paint
    // Any other stage gets the default answer.
    EXPECT_EQ(rows.list.onCustomDraw(draw), kDrawDefault);
}

TEST(ReportRows, SetExtendedStyleSetsAndClearsBits) {
    Rows rows{};
    rows.list.setExtendedStyle(kStyleFullRowSelect | kStyleHeaderDragDrop, true);
    rows.list.setExtendedStyle(kStyleGridLines, true);
    rows.list.setExtendedStyle(kStyleHeaderDragDrop, false);
    // true adds bits to the style already there; false clears only the bits it is given.
    EXPECT_EQ(rows.control.style, kStyleFullRowSelect | kStyleGridLines);
}
