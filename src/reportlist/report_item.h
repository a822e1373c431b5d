#pragma once

#include <cstddef>
#include <cstdint>

// Bit of ReportItem::flags: the slot is free; the item has no row, is not
// found by findSameItem and may be refilled by addItem.
constexpr uint16_t kItemRemoved = 0x0001;

// The base of every record a ReportList holds. Records are copied by value
// into the list's store and addressed by their index there, never by their
// address, since the store moves them when it grows.
class ReportItem {
public:
    virtual ~ReportItem() = default;

    // Text of the cell of `column`. May write into `buffer` (the list's work
    // buffer of textBufferSize characters) or return text the item holds.
    virtual const char* getColumnText(int column, char* buffer) = 0;
    // -1, 0 or 1 comparing this item with `other`, or kCompareTexts to have
    // the list compare the two cell texts without regard to case.
    virtual int compare(int column, ReportItem& other) = 0;
    virtual bool equals(ReportItem& other) { return (void)other, false; }
    // Frees what the item owns, once, before the store goes.
    virtual void release() {}

    bool isRemoved() const { return (flags & kItemRemoved) != 0; }

    uint16_t flags = 0;
    uint16_t seen = 0;  // work mark of fillList and of reloading
    int32_t imageIndex = -1;
};

// Answer of ReportItem::compare asking for a comparison of the cell texts.
constexpr int kCompareTexts = 255;
