/*
 * Keeps report items by value in one raw byte array of fixed-size slots. reset sets the slot size
 * and the copy function for the list's item type. append grows the array by whole steps, copying
 * each item through that function before destroying the originals, and replace destroys and
 * re-copies in place. A removed item keeps its slot, and firstRemoved scans from a hint to find
 * one.
 */
#include "reportlist/item_store.h"

#include <cstring>

#include "reportlist/report_item.h"

void ItemStore::reset(size_t itemSize, ItemCopy copy) {
    clear();
    size = itemSize;
    copyItem = copy;
}

void ItemStore::clear() {
    for (int i = 0; i < itemCount; ++i) {
        at(i)->~ReportItem();
    }
    ::operator delete(slots);
    slots = nullptr;
    itemCount = 0;
    slotCapacity = 0;
    freeHint = 0;
}

ReportItem* ItemStore::at(int index) const {
    if (index < 0 || index >= itemCount) {
        return nullptr;
    }
    return reinterpret_cast<ReportItem*>(slots + static_cast<size_t>(index) * size);
}

int ItemStore::append(const ReportItem& item, int growStep) {
    if (size == 0 || copyItem == nullptr) {
        return -1;
    }
    if (itemCount >= slotCapacity) {
        const int step = growStep > 0 ? growStep : 1;
        int grown = slotCapacity;
        // Example: with 8 slots full and a step of 5, the array grows to 13; a step of 0 or less
        // counts as 1.
        while (grown <= itemCount) {
            grown += step;
        }
        unsigned char* larger = static_cast<unsigned char*>(
            ::operator new(static_cast<size_t>(grown) * size, std::nothrow));
        if (larger == nullptr) {
            return -1;
        }
        // Items are copied through their own type, then the old ones destroyed.
        for (int i = 0; i < itemCount; ++i) {
            copyItem(larger + static_cast<size_t>(i) * size, *at(i));
        }
        for (int i = 0; i < itemCount; ++i) {
            at(i)->~ReportItem();
        }
        ::operator delete(slots);
        slots = larger;
        slotCapacity = grown;
    }
    void* slot = slots + static_cast<size_t>(itemCount) * size;
    ReportItem* stored = copyItem(slot, item);
    if (static_cast<void*>(stored) != slot) {
        // The item base must start the slot, or indexes could not address it.
        stored->~ReportItem();
        return -1;
    }
    return itemCount++;
}

ReportItem* ItemStore::replace(int index, const ReportItem& item) {
    ReportItem* old = at(index);
    if (old == nullptr) {
        return nullptr;
    }
    old->~ReportItem();
    // The slot is rebuilt in place, so the item keeps its index.
    return copyItem(old, item);
}

int ItemStore::firstRemoved() {
    for (int i = freeHint; i < itemCount; ++i) {
        if (at(i)->isRemoved()) {
            freeHint = i;
            return i;
        }
    }
    // With no removed slot, the hint moves to the end, so later calls scan only slots appended
    // since then, until markFreeSlotsChanged resets it.
    freeHint = itemCount;
    return -1;
}
