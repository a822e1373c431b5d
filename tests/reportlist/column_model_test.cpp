/*
 * Checks how a report list keeps its columns. TestList defines three columns, and ListWithControl
 * puts them into an in-memory control. Small config files, written under a temporary folder, feed
 * exchangeColumnSettings, which loads or saves the stored layout and sort setting. The loading
 * tests assert that a stored layout reaches the control only when it is valid, and the saving test
 * reads the written text back. The other tests cover capturing the layout from the control, the
 * visible columns with and without a control, auto-sizing and the report title.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "reportlist/test_list.h"
#include "settings/config_store.h"
#include "support/memory_list_control.h"
#include "support/temp_dir.h"

namespace {

// A control with the test columns inserted, as a list's owner makes it.
struct ListWithControl {
    // Declared before list, so it is constructed first and already exists when the list takes its
    // address.
    MemoryListControl control;
    TestList list{&control};
    ListWithControl() { list.insertColumns(); }

    // Widths as the control holds them, listed by column id rather than by display position.
    std::vector<int> widths() {
        std::vector<int> result;
        for (const auto& column : control.columns) {
            result.push_back(column.width);
        }
        return result;
    }
};

// Prefixes the [General] section header, the section that load opens, so the stored lines are
// found under it.
std::string configWith(TempDir& dir, const std::string& name, const std::string& lines) {
    return dir.writeFile(name, "[General]\r\n" + lines);
}

// A store opened with 0 reads the file into the list; the save test opens one with 1, and the file
// then holds the Columns and Sort lines.
void load(ReportList& list, const std::string& path) {
    ConfigStore store(0, path.c_str(), "General");
    list.exchangeColumnSettings(store);
}

}  // namespace

// Without a control the titles still resolve. The layout entries start at width 100 with position
// equal to the id, not at the default widths that insertColumns uses.
TEST(ColumnModel, InitColumnsPlacesEachDefinitionAtItsIdAndResolvesTitles) {
    TestList list;
    ASSERT_EQ(list.columnCount, 3);
    EXPECT_STREQ(list.columns[0].title, "MD5");
    EXPECT_STREQ(list.columns[1].title, "SHA1");
    EXPECT_STREQ(list.columns[2].title, "CRC32");
    EXPECT_STREQ(list.columns[2].builtinTitle, "CRC32");
    EXPECT_EQ(list.columns[2].defaultWidth, 90);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(list.layout.entries[c].width, 100);
        EXPECT_EQ(list.layout.entries[c].position, c);
    }
    EXPECT_EQ(list.ascendingImage, 0);
    EXPECT_EQ(list.descendingImage, 1);
}

// Columns go into the control in id order, each at its default width: 150, 120 and 90.
TEST(ColumnModel, InsertColumnsUsesDefaultWidthsAndTitlesInIdOrder) {
    ListWithControl fixture;
    ASSERT_EQ(fixture.control.columns.size(), 3u);
    EXPECT_EQ(fixture.control.columns[0].title, "MD5");
    EXPECT_EQ(fixture.control.columns[2].title, "CRC32");
    EXPECT_EQ(fixture.widths(), (std::vector<int>{150, 120, 90}));
}

// Loading Columns and Sort into a list with a control.
TEST(ColumnModel, LoadingAppliesOnlyAValidLayout) {
    struct Case {
        const char* name;
        const char* lines;
        std::vector<int> widths;
        std::vector<int> order;
        int sort;
    };
    // Each case gives the stored lines and the widths, display order and sort that the control and
    // list must end with; the case name states the rule under test.
    const Case cases[] = {
        {"no configuration", "", {150, 120, 90}, {0, 1, 2}, 0},
        {"reordered and resized",
         "Columns=32 00 02 00 64 00 00 00 0A 00 01 00\r\nSort=4097\r\n",
         {50, 100, 10},
         {1, 2, 0},
         4097},
        {"all zeros ignored",
         "Columns=00 00 00 00 00 00 00 00 00 00 00 00\r\n",
         {150, 120, 90},
         {0, 1, 2},
         0},
        {"width 0 hides",
         "Columns=64 00 00 00 00 00 01 00 64 00 02 00\r\n",
         {100, 0, 100},
         {0, 1, 2},
         0},
        {"width outside 0-1999 keeps the width, takes the position",
         "Columns=D0 07 02 00 FF FF 00 00 C8 00 01 00\r\n",
         {150, 120, 200},
         {1, 2, 0},
         0},
        // The rest keep their fresh entries (width 100, position = id); column 2
        // shares position 2 with column 0, which comes first, so it is not set.
        {"too short fills the first entries",
         "Columns=28 00 02 00\r\n",
         {40, 100, 90},
         {1, 2, 0},
         0},
        {"position out of range skipped",
         "Columns=28 00 00 00 28 00 09 00 28 00 01 00\r\n",
         {40, 120, 40},
         {0, 2, 1},
         0},
    };
    TempDir dir;
    int file = 0;
    // A fresh fixture and a new file name for each case keep one case's layout out of the next;
    // SCOPED_TRACE names the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWithControl fixture;
        load(fixture.list, configWith(dir, "c" + std::to_string(file++) + ".cfg", c.lines));
        EXPECT_EQ(fixture.widths(), c.widths);
        EXPECT_EQ(fixture.control.order, c.order);
        EXPECT_EQ(fixture.list.sortSetting, c.sort);
    }
}

TEST(ColumnModel, SavingWritesTheControlsLayoutAndSortAndLoadsBack) {
    TempDir dir;
    const std::string path = dir.path("save.cfg");
    {
        // The fixture and the store live only in this block, so both are gone before the file is
        // read.
        ListWithControl fixture;
        fixture.control.setColumnWidth(1, 0);  // hidden, yet kept
        fixture.control.setColumnPosition(2, 0);
        fixture.list.sortSetting = 4099;
        ConfigStore store(1, path.c_str(), "General");
        fixture.list.exchangeColumnSettings(store);
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Columns=96 00 01 00 00 00 02 00 5A 00 00 00"), std::string::npos) << text;
    EXPECT_NE(text.find("Sort=4099"), std::string::npos) << text;

    ListWithControl reloaded;
    load(reloaded.list, path);
    // The reload shows that the width-0 column survives the round trip and that the dragged column
    // 2 comes first in display order.
    EXPECT_EQ(reloaded.widths(), (std::vector<int>{150, 0, 90}));
    EXPECT_EQ(reloaded.control.order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(reloaded.list.sortSetting, 4099);
}

TEST(ColumnModel, CaptureClearsColumnsThatDoNotAnswer) {
    ListWithControl fixture;
    fixture.control.columns[1].answers = false;
    // A column the control does not answer for is stored as width 0 at position 0, while an
    // answering column keeps its control width.
    fixture.list.captureLayout();
    EXPECT_EQ(fixture.list.layout.entries[0].width, 150);
    EXPECT_EQ(fixture.list.layout.entries[1].width, 0);
    EXPECT_EQ(fixture.list.layout.entries[1].position, 0);
}

TEST(ColumnModel, VisibleColumnsFollowTheControl) {
    ListWithControl fixture;
    // With nothing changed, all three columns are visible.
    fixture.list.rebuildVisibleColumns();
    EXPECT_EQ(fixture.list.visibleCount, 3);

    // A header drag and a hidden column, as the user leaves them.
    fixture.control.setColumnPosition(2, 0);
    fixture.control.setColumnWidth(0, 0);
    fixture.control.columns[1].answers = false;
    fixture.list.rebuildVisibleColumns();
    // Only column 2 is left: column 0 has width 0 and column 1 does not answer.
    ASSERT_EQ(fixture.list.visibleCount, 1);
    EXPECT_EQ(fixture.list.visibleColumns[0], 2);
}

// A list without a control shows what the layout says.
TEST(ColumnModel, VisibleColumnsWithoutAControlComeFromTheLayout) {
    struct Case {
        const char* name;
        const char* lines;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"no stored layout", "", {0, 1, 2}},
        {"stored order and a hidden column",
         "Columns=64 00 02 00 00 00 01 00 64 00 00 00\r\n",
         {2, 0}},
        {"same position, lower id first",
         "Columns=64 00 01 00 64 00 00 00 64 00 01 00\r\n",
         {1, 0, 2}},
        {"positions clamped", "Columns=64 00 F6 FF 64 00 09 00 64 00 01 00\r\n", {0, 2, 1}},
        {"all zeros ignored", "Columns=00 00 00 00 00 00 00 00 00 00 00 00\r\n", {0, 1, 2}},
    };
    TempDir dir;
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestList list;
        load(list, configWith(dir, "n" + std::to_string(file++) + ".cfg", c.lines));
        list.rebuildVisibleColumns();
        // Only the first visibleCount entries of visibleColumns count, so the compare takes just
        // that slice.
        EXPECT_EQ(std::vector<int>(list.visibleColumns.begin(),
                                   list.visibleColumns.begin() + list.visibleCount),
                  c.shown);
    }
}

TEST(ColumnModel, AutoSizeLeavesHiddenColumnsHidden) {
    ListWithControl fixture;
    fixture.control.setColumnWidth(1, 0);
    fixture.list.autoSizeColumns();
    // Auto-sizing gives the shown columns a new width but leaves the width-0 column at 0.
    EXPECT_EQ(fixture.widths(), (std::vector<int>{77, 0, 77}));
}

TEST(ColumnModel, ReportTitleAndXmlRootName) {
    TestList list;
    // Both names are empty until reportTitleId is set; after that, both give the text of that
    // string.
    EXPECT_STREQ(list.reportTitle(), "");
    EXPECT_STREQ(list.xmlRootName(), "");
    list.reportTitleId = IDS_COLUMN_MD5;
    EXPECT_STREQ(list.reportTitle(), "MD5");
    EXPECT_STREQ(list.xmlRootName(), "MD5");
}
