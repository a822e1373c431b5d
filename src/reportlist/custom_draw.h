#pragma once

#include <cstdint>

// Custom-draw stages and answers, with the values of the platform's list
// control notifications.
constexpr uint32_t kDrawPrePaint = 0x00001;
constexpr uint32_t kDrawItemPrePaint = 0x10001;
constexpr uint32_t kDrawSubItemPrePaint = 0x30001;
constexpr int kDrawDefault = 0x00;
constexpr int kDrawNewColours = 0x02;
constexpr int kDrawNotifyItems = 0x20;

// One custom-draw notification of the list control: the stage, the row and
// cell being drawn, and the colours (0x00BBGGRR) the cell is drawn with,
// which customDrawSubItem may change.
struct CustomDrawInfo {
    uint32_t stage;
    int row;
    int column;
    intptr_t rowParam;  // the row's item index
    uint32_t textColour;
    uint32_t backgroundColour;
};
