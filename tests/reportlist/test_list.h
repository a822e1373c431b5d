/*
 * Gives the report-list framework a concrete record and list to test against. TestItem exposes
 * three columns: a name, its size printed as a decimal and a note. It compares sizes as numbers
 * and returns kCompareTexts for every other column. Each release bumps whatever counter its
 * releases pointer names. TestList builds its columns from kTestColumns, treats two items with the
 * same name in any letter case as one item, and counts each onItemAdded call in added so tests can
 * check how many adds the framework reported.
 */
#pragma once

#include <cstdio>
#include <cstring>

#include "reportlist/report_list.h"
#include "common/text_compare.h"
#include "resource_ids.h"

// A small record for the framework's tests: a name compared as text, a size
// compared as a number and a note only find looks at.
class TestItem : public ReportItem {
public:
    // snprintf cuts each text to 31 characters plus the terminator, so a 40-character name keeps
    // only its first 31.
    TestItem(const char* itemName = "", long long itemSize = 0, const char* itemNote = "") {
        std::snprintf(name, sizeof name, "%s", itemName);
        std::snprintf(note, sizeof note, "%s", itemNote);
        size = itemSize;
    }

    const char* getColumnText(int column, char* buffer) override {
        // Clearing the buffer first makes any column past 2 read as empty text.
        buffer[0] = '\0';
        switch (column) {
            case 0:
                return name;
            case 1:
                // The caller's buffer must hold 32 bytes; a size of -5 comes back as "-5".
                std::snprintf(buffer, 32, "%lld", size);
                return buffer;
            case 2:
                return note;
            default:
                return buffer;
        }
    }
    int compare(int column, ReportItem& other) override {
        if (column != 1) {
            return kCompareTexts;
        }
        // The cast assumes the framework only ever compares TestItems with each other.
        const long long theirs = static_cast<TestItem&>(other).size;
        return size < theirs ? -1 : (size > theirs ? 1 : 0);
    }
    void release() override { ++*releases; }

    char name[32];
    char note[32];
    long long size;
    // Points at a shared static by default, so release always has a counter to bump even when a
    // test isn't watching it; a test can aim it at its own int.
    int* releases = &ignoredReleases;
    static inline int ignoredReleases = 0;
};

inline const ColumnDef kTestColumns[3] = {
    {2, kColumnWidthAndText, 0, 90, IDS_COLUMN_CRC32, nullptr, "", 1, 20, nullptr},
    {0, kColumnWidthAndText, 0, 150, IDS_COLUMN_MD5, nullptr, "", 1, 50, nullptr},
    {1, kColumnWidthAndText, 0, 120, IDS_COLUMN_SHA1, nullptr, "", 1, 20, nullptr},
};

// Names are the identity, as paths are in the file list; the index key can
// be switched off to compare the indexed lookup with the scan.
class TestList : public ReportList {
public:
    explicit TestList(ListControl* control = nullptr, bool keyed = true) : keyed(keyed) {
        // Hands the three definitions above to the framework.
        initColumns(control, kTestColumns, 3, 1);
        reuseFreeSlots = true;
    }
    // Releases the items while this object's overrides still exist, so each release reaches
    // TestItem::release.
    ~TestList() override { releaseItems(); }

    size_t itemSize() override { return sizeof(TestItem); }
    ItemCopy itemCopy() override { return copyItemInto<TestItem>; }
    bool sameItem(ReportItem& a, ReportItem& b) override {
        // "Readme" and "README" count as the same item, so adding the second finds the first.
        return compareTextNoCase(static_cast<TestItem&>(a).name, static_cast<TestItem&>(b).name) ==
               0;
    }
    bool itemKey(ReportItem& item, uint64_t& key) override {
        // The key is computed either way; returning keyed false tells the framework not to use it.
        key = textKeyNoCase(static_cast<TestItem&>(item).name);
        return keyed;
    }
    // With searchAll cleared, only the name column can be searched.
    bool isSearchableColumn(int column) override { return searchAll || column == 0; }
    void onItemAdded() override { ++added; }
    // The comma expression discards item, so every row gets image 7.
    int getItemImage(ReportItem& item) override { return (void)item, 7; }
    void customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) override {
        // Only sizes strictly above 100 change the background; 100 itself keeps the default.
        if (static_cast<TestItem&>(item).size > 100) {
            draw.backgroundColour = 0xE8FFE8;
        }
    }

    // The cast is valid because itemSize and itemCopy make every stored item a TestItem.
    TestItem& at(int index) { return *static_cast<TestItem*>(itemAt(index)); }

    bool keyed;
    bool searchAll = true;
    int added = 0;
};
