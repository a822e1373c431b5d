#pragma once

#include <cstdint>
#include <vector>

class ListControl;

// Header attributes a column definition supplies: width and text.
constexpr uint32_t kColumnWidthAndText = 6;

// One column of a list, stored at index `id` of its list's table.
struct ColumnDef {
    int32_t id;
    uint32_t headerMask;
    int32_t format;  // header alignment, 0 left
    int32_t defaultWidth;
    uint32_t titleId;          // string id of the title
    const char* title;         // titleId's text in the current language, set by initColumns
    char htmlWidth[4];         // width attribute of the HTML header cell; empty for none
    int32_t noWrap;            // HTML cells of the column carry " nowrap"
    int32_t textWidth;         // characters in the tabular text report
    const char* builtinTitle;  // titleId's built-in text, whatever the language file says
};

struct ColumnLayoutEntry {
    int16_t width;     // pixels; 0 hides the column
    int16_t position;  // display position, 0 leftmost
};

// Width and display position of every column, in id order.
struct ColumnLayout {
    int count = 0;
    std::vector<ColumnLayoutEntry> entries;
    ListControl* control = nullptr;  // the control the layout belongs to, if any

    // Width 100 and position = id for each of `n` columns.
    void reset(int n, ListControl* listControl);
};

// Widths a stored layout may set; others leave the column's width as it is.
constexpr int kMaxStoredWidth = 1999;
