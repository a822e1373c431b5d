// Timings of the report list with 100,000 items: addItem, findSameItem
// (the index beside the linear scan it replaces, which must agree), fillList
// into an in-memory list control and sorting by a numeric and a text column.
//
//   report_list_bench [items]

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "reportlist/report_list.h"
#include "common/text_compare.h"
#include "support/memory_list_control.h"

using Clock = std::chrono::steady_clock;

// Elapsed time in milliseconds since `start`, read from the steady clock.
static double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Shaped like a file record: identity by path without regard to case.
class PathItem : public ReportItem {
public:
    // Column 1 formats the size into `buffer`, which is assumed to hold 32 bytes. Column 0 returns
    // the path itself. Any other column writes an empty string into `buffer` and returns that.
    const char* getColumnText(int column, char* buffer) override {
        if (column == 1) {
            std::snprintf(buffer, 32, "%llu", size);
            return buffer;
        }
        return column == 0 ? path : (buffer[0] = '\0', buffer);
    }
    // Only the size column gives its own order, -1, 0 or 1 from the two sizes; every other column
    // returns kCompareTexts instead.
    int compare(int column, ReportItem& other) override {
        if (column != 1) {
            return kCompareTexts;
        }
        const unsigned long long theirs = static_cast<PathItem&>(other).size;
        return size < theirs ? -1 : (size > theirs ? 1 : 0);
    }
    char path[260] = {};
    unsigned long long size = 0;
};

// The first field of each entry, 0 and 1, matches the column numbers that getColumnText and
// compare test.
static const ColumnDef kColumns[2] = {
    {0, kColumnWidthAndText, 0, 300, 0, nullptr, "", 1, 50, nullptr},
    {1, kColumnWidthAndText, 0, 100, 0, nullptr, "", 1, 20, nullptr},
};

class PathList : public ReportList {
public:
    explicit PathList(ListControl* control) {
        initColumns(control, kColumns, 2, 1);
        reuseFreeSlots = true;
    }
    ~PathList() override { releaseItems(); }
    size_t itemSize() override { return sizeof(PathItem); }
    ItemCopy itemCopy() override { return copyItemInto<PathItem>; }
    // Identity is the path through compareTextNoCase, and the key is textKeyNoCase of the same
    // path. The upper-cased lookups in main count as found only if both ignore case in the same
    // way.
    bool sameItem(ReportItem& a, ReportItem& b) override {
        return compareTextNoCase(static_cast<PathItem&>(a).path, static_cast<PathItem&>(b).path) ==
               0;
    }
    bool itemKey(ReportItem& item, uint64_t& key) override {
        key = textKeyNoCase(static_cast<PathItem&>(item).path);
        return true;
    }
};

// For example, i = 1234 gives "C:\Data\Folder237\File001234.bin", since 1234 % 997 = 237, and a
// size of 3275573729074 % 100000000 = 73729074. The File part makes each path distinct, while 997
// folder names repeat.
static void fillItem(PathItem& item, int i) {
    std::snprintf(item.path, sizeof item.path, "C:\\Data\\Folder%03d\\File%06d.bin", i % 997, i);
    item.size = (static_cast<unsigned long long>(i) * 2654435761u) % 100000000u;
}

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    MemoryListControl control;
    PathList list(&control);
    list.insertColumns();

    Clock::time_point start = Clock::now();
    // One PathItem is refilled before every add and lookup, so each call sees only what fillItem
    // has just written.
    PathItem item;
    for (int i = 0; i < count; ++i) {
        fillItem(item, i);
        list.addItem(item);
    }
    std::printf("%d items\n", count);
    std::printf("  addItem                 %9.1f ms\n", millisecondsSince(start));

    // Every item looked up once, as a reload does, in upper case to go
    // through the case folding.
    start = Clock::now();
    int found = 0;
    for (int i = 0; i < count; ++i) {
        fillItem(item, i);
        // Upper-cases ASCII letters only, so "File000001.bin" becomes "FILE000001.BIN".
        for (char* c = item.path; *c != '\0'; ++c) {
            *c = static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c);
        }
        // A hit needs the very item at index i, so a lookup that returns some other item counts as
        // a miss.
        found += list.findSameItem(item) == list.itemAt(i) ? 1 : 0;
    }
    const double indexed = millisecondsSince(start);

    // The linear scan for a sample only: over the whole list it would take minutes.
    const int sample = count < 1000 ? count : 1000;
    start = Clock::now();
    int agree = 0;
    for (int s = 0; s < sample; ++s) {
        // The product is taken in long long so that s * count cannot overflow int. With count
        // 100000 and sample 1000, i runs 0, 100, ... 99900.
        const int i = static_cast<int>(static_cast<long long>(s) * count / sample);
        fillItem(item, i);
        // Here the path keeps its original case, and each scan result must be the same item that
        // the index returns.
        agree += list.findSameItemByScan(item) == list.findSameItem(item) ? 1 : 0;
    }
    const double scanned = millisecondsSince(start);
    std::printf("findSameItem, per lookup (indexed over all %d, scan over %d spread lookups):\n",
                count, sample);
    // Milliseconds times 1000 over the number of lookups gives microseconds per lookup.
    std::printf("  indexed                 %9.3f us  (%d of %d found)\n", indexed * 1000 / count,
                found, count);
    std::printf("  linear scan (peer)      %9.3f us  (%d of %d agree with the index)\n",
                scanned * 1000 / sample, agree, sample);

    start = Clock::now();
    list.fillList(false);
    std::printf("  fillList, new rows      %9.1f ms\n", millisecondsSince(start));
    // cellsSet is reset so that the second fillList reports only the cells the refresh itself set.
    control.cellsSet = 0;
    start = Clock::now();
    list.fillList(false);
    std::printf("  fillList, refresh       %9.1f ms  (%d cells set)\n", millisecondsSince(start),
                control.cellsSet);
    start = Clock::now();
    // Sorting by column 1 goes through PathItem::compare's numeric order; column 0 takes the
    // kCompareTexts path.
    list.sortBy(1, false);
    std::printf("  sort by size            %9.1f ms\n", millisecondsSince(start));
    start = Clock::now();
    list.sortBy(0, false);
    std::printf("  sort by path (text)     %9.1f ms\n", millisecondsSince(start));
    // Exits 0 only when every indexed lookup found its own item and every sampled scan agreed with
    // the index.
    return found == count && agree == sample ? 0 : 1;
}
