/*
 * Holds a report list's items in a store, with a multimap from item key to store index beside it
 * so findSameItem looks only at items of the same key. Each slot filled goes through indexItem,
 * and a refilled slot goes through unindexItem first, keeping map and store in step. Removal only
 * flags an item; release runs once per item when the list goes.
 */
#include "reportlist/report_list.h"

#include "lang/string_cache.h"

ReportList::~ReportList() {
    releaseItems();
}

void ReportList::releaseItems() {
    for (int i = 0; i < store.count(); ++i) {
        // Each item frees what it owns before the store and the key map are cleared.
        store.at(i)->release();
    }
    store.clear();
    keyIndex.clear();
}

const char* ReportList::reportTitle() {
    return reportTitleId == 0 ? "" : getString(reportTitleId);
}

const char* ReportList::xmlRootName() {
    return reportTitleId == 0 ? reportTitle() : getString(reportTitleId | UNTRANSLATED_FLAG);
}

const Colour* ReportList::cellPalette(int format) {
    (void)format;
    static const Colour kWhite[1] = {0xFFFFFF};
    return kWhite;
}

ReportItem* ReportList::addItem(const ReportItem& item) {
    if (reuseFreeSlots) {
        const int free = store.firstRemoved();
        if (free >= 0) {
            // A refilled slot keeps its image index. The old item's key entry is dropped before it
            // is overwritten, because the key is computed from the item. Only the append path
            // calls onItemAdded.
            const int32_t image = store.at(free)->imageIndex;
            unindexItem(free);
            ReportItem* stored = store.replace(free, item);
            stored->imageIndex = image;
            indexItem(free);
            return stored;
        }
    }
    const int index = store.append(item, growStep);
    if (index < 0) {
        return nullptr;
    }
    ReportItem* stored = store.at(index);
    stored->imageIndex = -1;
    indexItem(index);
    onItemAdded();
    return stored;
}

void ReportList::removeItem(int index) {
    ReportItem* item = store.at(index);
    if (item != nullptr) {
        // Only flagged: the key entry stays, and lookups skip the item through isRemoved.
        item->flags |= kItemRemoved;
        store.markFreeSlotsChanged();
    }
}

void ReportList::indexItem(int index) {
    uint64_t key = 0;
    if (itemKey(*store.at(index), key)) {
        keyIndex.emplace(key, index);
    }
}

void ReportList::unindexItem(int index) {
    uint64_t key = 0;
    if (!itemKey(*store.at(index), key)) {
        return;
    }
    auto range = keyIndex.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == index) {
            keyIndex.erase(it);
            return;
        }
    }
}

ReportItem* ReportList::findSameItem(ReportItem& item) {
    uint64_t key = 0;
    if (!itemKey(item, key)) {
        return findSameItemByScan(item);
    }
    // Keys only narrow the candidates; sameItem still decides, and the lowest
    // index wins as in the scan.
    int best = -1;
    auto range = keyIndex.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        const int index = it->second;
        // Candidates with a higher index than one already accepted are skipped, so of several
        // matches the lowest index wins whatever the map's order; best stays -1 when none is
        // accepted.
        if (best >= 0 && index > best) {
            continue;
        }
        ReportItem* candidate = store.at(index);
        if (candidate != nullptr && !candidate->isRemoved() && sameItem(item, *candidate)) {
            best = index;
        }
    }
    return store.at(best);
}

ReportItem* ReportList::findSameItemByScan(ReportItem& item) {
    for (int i = 0; i < store.count(); ++i) {
        ReportItem* candidate = store.at(i);
        if (!candidate->isRemoved() && sameItem(item, *candidate)) {
            return candidate;
        }
    }
    return nullptr;
}
