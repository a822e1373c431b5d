/*
 * Builds a file list for report export tests whose paths, versions and digests exercise escaping,
 * byte cuts and identical-file groups. Items get digests and a CRC derived from a seed, so their
 * values are predictable. Column visibility is set by rewriting a copy of the list's layout and
 * applying it back.
 */
#include "report_fixture.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "os/crypto_service.h"
#include "support/ansi_from_utf8.h"

ReportFixtureList::ReportFixtureList() : list(options, platformCryptoService(), clipboard) {
    list.init(nullptr);
}

// Each MD5 byte is the seed plus its index, and each SHA-1 byte is three times the seed plus its
// index. For example, seed 1 gives MD5 bytes 01 02 03 … and CRC 0x01020304, so equal seeds give
// equal digests.
FileItem& ReportFixtureList::add(const char* path, uint8_t digestSeed, uint64_t size) {
    FileItem item;
    item.setPath(ansiFromUtf8(path).c_str());
    for (size_t i = 0; i < sizeof item.md5; ++i) {
        item.md5[i] = static_cast<uint8_t>(digestSeed + i);
    }
    for (size_t i = 0; i < sizeof item.sha1; ++i) {
        item.sha1[i] = static_cast<uint8_t>(digestSeed * 3 + i);
    }
    item.md5Ok = item.sha1Ok = 1;
    item.crc32 = 0x01020304u * digestSeed;
    item.size = size;
    // fill goes on to change items through the reference returned here.
    return *static_cast<FileItem*>(list.addItem(item));
}

void ReportFixtureList::fill() {
    // This item and the last one share seed 1 and size 12, and both are put in identical group 1.
    FileItem& first = add("C:/data/a b.txt", 1, 12);
    first.identicalGroup = 1;
    FileItem& tools = add("C:/data/R&D, \"q\".dll", 2, 0);
    std::snprintf(tools.fileVersion, sizeof tools.fileVersion, "1.2.3.4");
    std::snprintf(tools.productVersion, sizeof tools.productVersion, " 1, 2");
    // 49 ASCII bytes, then a character that lies across byte 50 in UTF-8 and
    // in code page 950 alike.
    add("C:/data/0123456789012345678901234567890123456789012345678\xE5\xA0\xB1.txt", 3, 999);
    add("C:/data/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.bin", 4, 7);
    FileItem& copy = add("C:/data/\xE6\xB8\x85\xE5\x96\xAE.txt", 1, 12);
    copy.identicalGroup = 1;
}

// Listed ids get {100, position} in the order given, and every other column gets {0, position}
// after them. Each id must be below layout.count.
ColumnLayout layoutShowing(const ColumnLayout& base, const std::vector<int>& ids) {
    ColumnLayout layout = base;
    std::vector<bool> shown(static_cast<size_t>(layout.count), false);
    int position = 0;
    for (int id : ids) {
        layout.entries[static_cast<size_t>(id)] =
            ColumnLayoutEntry{100, static_cast<int16_t>(position++)};
        shown[static_cast<size_t>(id)] = true;
    }
    for (int c = 0; c < layout.count; ++c) {
        if (!shown[static_cast<size_t>(c)]) {
            layout.entries[static_cast<size_t>(c)] =
                ColumnLayoutEntry{0, static_cast<int16_t>(position++)};
        }
    }
    return layout;
}

void ReportFixtureList::showColumns(std::initializer_list<int> ids) {
    list.applyLayout(layoutShowing(list.layout, ids));
}
