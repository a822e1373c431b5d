/*
 * Pairs objects with their windows in a growable array, so a window can be mapped back to its
 * object. Detached slots become free and are reused by attach before the array grows.
 */
#include "app/object_map.h"

#include <new>

ObjectMap::~ObjectMap() {
    delete[] entries;
}

bool ObjectMap::attach(void* object, void* window) {
    for (size_t i = 0; i < entryCount; ++i) {
        if (entries[i].object == nullptr) {
            entries[i] = {object, window};
            return true;
        }
    }
    // The array grows by step entries. Value-initialising them leaves the new slots free. If
    // allocation fails, false is returned and the table is unchanged.
    Entry* grown = new (std::nothrow) Entry[entryCount + step]();
    if (grown == nullptr) {
        return false;
    }
    for (size_t i = 0; i < entryCount; ++i) {
        grown[i] = entries[i];
    }
    delete[] entries;
    grown[entryCount] = {object, window};
    entries = grown;
    entryCount += step;
    return true;
}

void* ObjectMap::lookup(const void* window) const {
    if (window == nullptr) {
        return nullptr;
    }
    for (size_t i = 0; i < entryCount; ++i) {
        // The object test skips free slots, whose window is also null.
        if (entries[i].object != nullptr && entries[i].window == window) {
            return entries[i].object;
        }
    }
    return nullptr;
}

bool ObjectMap::detach(const void* object) {
    const int index = indexOf(object);
    if (index < 0) {
        return false;
    }
    // The slot is cleared rather than removed, so other entries keep their indexes and attach can
    // reuse it.
    entries[index] = {nullptr, nullptr};
    return true;
}

int ObjectMap::indexOf(const void* object) const {
    if (object == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < entryCount; ++i) {
        if (entries[i].object == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
