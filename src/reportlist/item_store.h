#pragma once

#include <cstddef>
#include <new>

class ReportItem;

// Copies `from`, whose dynamic type is the list's item type, into the raw
// slot memory and returns the new item.
typedef ReportItem* (*ItemCopy)(void* slot, const ReportItem& from);

template <class Item>
ReportItem* copyItemInto(void* slot, const ReportItem& from) {
    return new (slot) Item(static_cast<const Item&>(from));
}

// The items of a list, stored by value in one contiguous array of slots of
// the derived list's item type. An item is identified by its index: growing
// moves every item to a new array.
class ItemStore {
public:
    ItemStore() = default;
    ~ItemStore() { clear(); }
    ItemStore(const ItemStore&) = delete;
    ItemStore& operator=(const ItemStore&) = delete;

    // Empties the store and sets the item type of the slots to come.
    void reset(size_t itemSize, ItemCopy copy);
    // Destroys every item and frees the array (release is the list's job).
    void clear();

    // Slots in use, removed ones included.
    int count() const { return itemCount; }
    int capacity() const { return slotCapacity; }
    size_t itemSize() const { return size; }
    // None when `index` is not a slot in use.
    ReportItem* at(int index) const;

    // Copies `item` into a new slot at the end, growing the array by whole
    // steps of `growStep` slots; the new index, or -1 when the array cannot
    // grow (the item is then not stored).
    int append(const ReportItem& item, int growStep);
    // Copies `item` over the slot at `index`.
    ReportItem* replace(int index, const ReportItem& item);

    // The first removed slot, or -1. Slots before the hint are known to be in
    // use; the hint must go back (markFreeSlotsChanged) whenever an item is
    // flagged removed.
    int firstRemoved();
    void markFreeSlotsChanged() { freeHint = 0; }

private:
    unsigned char* slots = nullptr;
    size_t size = 0;
    ItemCopy copyItem = nullptr;
    int itemCount = 0;
    int slotCapacity = 0;
    int freeHint = 0;
};
