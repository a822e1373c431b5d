#pragma once

#include <cstddef>

// Which object stands behind which window: the static window and dialog
// procedures find their object here. Pairs go into the first free entry; the
// array grows by a fixed step when none is free. The map never owns the
// objects.
class ObjectMap {
public:
    explicit ObjectMap(size_t growthStep = 8) : step(growthStep == 0 ? 1 : growthStep) {}
    ~ObjectMap();
    ObjectMap(const ObjectMap&) = delete;
    ObjectMap& operator=(const ObjectMap&) = delete;

    // Stores the pair in the first free entry, growing the array when needed.
    // False only when the memory for a larger array cannot be had.
    bool attach(void* object, void* window);
    // The object of the first entry naming `window`; null for none (and for
    // a null window).
    void* lookup(const void* window) const;
    // Frees the first entry naming `object`; false when there is none.
    bool detach(const void* object);

    size_t capacity() const { return entryCount; }
    // The position `object` occupies, or -1.
    int indexOf(const void* object) const;

private:
    struct Entry {
        void* object;
        void* window;
    };
    Entry* entries = nullptr;
    size_t entryCount = 0;
    size_t step;
};
