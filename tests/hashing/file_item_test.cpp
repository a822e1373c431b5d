/*
 * Tests FileItem's column texts, its path storage and comparison, and the kFileColumns table.
 * cell() renders a column into a kMinCellBuffer-sized buffer through getColumnText and copies the
 * result. Path cases are split into shared ones and platform ones, chosen by folderSeparator(),
 * because '\' separates folders only on Windows. Numeric columns must compare by value; text
 * columns return kCompareTexts instead of an order.
 */
#include "hashing/file_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "hashing/file_columns.h"
#include "hashing/file_text.h"
#include "lang/string_cache.h"
#include "os/path_length.h"
#include "os/path_separator.h"
#include "resource_ids.h"

namespace {

FileItem itemWithPath(const char* path) {
    FileItem item;
    item.setPath(path);
    return item;
}

std::string cell(FileItem& item, int column) {
    // The returned text is copied into a std::string before this buffer goes out of scope.
    char buffer[kMinCellBuffer];
    return item.getColumnText(column, buffer);
}

TEST(FileColumnsTest, TableHasTheTwelveColumnsInIdOrder) {
    struct Expected {
        uint32_t titleId;
        int defaultWidth;
        int textWidth;
    };
    // One entry per column: title id, default width and text width, in table order, where index
    // equals id.
    const Expected expected[kFileColumnCount] = {
        {IDS_COLUMN_FILE_NAME, 150, 50},    {IDS_COLUMN_MD5, 250, 64},
        {IDS_COLUMN_SHA1, 250, 64},         {IDS_COLUMN_CRC32, 110, 20},
        {IDS_COLUMN_FULL_PATH, 350, 120},   {IDS_COLUMN_MODIFIED, 120, 120},
        {IDS_COLUMN_CREATED, 120, 120},     {IDS_COLUMN_SIZE, 120, 120},
        {IDS_COLUMN_FILE_VERSION, 80, 120}, {IDS_COLUMN_PRODUCT_VERSION, 80, 120},
        {IDS_COLUMN_IDENTICAL, 80, 120},    {IDS_COLUMN_EXTENSION, 80, 20},
    };
    for (int id = 0; id < kFileColumnCount; ++id) {
        const ColumnDef& def = kFileColumns[id];
        // Each column's id must equal its index, so the table can be looked up by id.
        EXPECT_EQ(def.id, id);
        EXPECT_EQ(def.titleId, expected[id].titleId) << id;
        EXPECT_EQ(def.defaultWidth, expected[id].defaultWidth) << id;
        EXPECT_EQ(def.textWidth, expected[id].textWidth) << id;
        EXPECT_EQ(def.headerMask, kColumnWidthAndText);
        EXPECT_EQ(def.format, 0);
        EXPECT_EQ(def.noWrap, 1);
        EXPECT_STREQ(def.htmlWidth, "");
        // Every column title must resolve to a non-empty string.
        EXPECT_STRNE(getString(def.titleId), "") << id;
    }
}

TEST(FileItemTest, PathCells) {
    struct Case {
        const char* path;
        const char* name;
        const char* extension;
    };
    // The extension is what follows the path's last '.', even inside a folder name, so
    // "/home/u/v1.2/README" gives "2/README". A trailing separator gives an empty name.
    const Case shared[] = {
        {"/home/u/v1.2/README", "README", "2/README"},
        {"/a.b/c.tar.gz", "c.tar.gz", "gz"},
        {"nodot", "nodot", ""},
        {"dir/", "", ""},
    };
    // '\' separates folders on Windows only; natively it is a name character.
    const Case windows[] = {
        {"C:\\docs\\report.txt", "report.txt", "txt"},
        {"C:\\v1.2\\README", "README", "2\\README"},
        {"C:\\a.b\\c.tar.gz", "c.tar.gz", "gz"},
        // Code page 950: "\xB3\x5C" is one character whose second byte is '\'.
        {"C:\\\xB3\x5C\\file.txt", "file.txt", "txt"},
    };
    const Case native[] = {
        {"/home/back\\slash", "back\\slash", ""},
        {"/data/C:\\docs\\report.txt", "C:\\docs\\report.txt", "txt"},
    };
    // The shared cases always run; only one platform set is added.
    std::vector<Case> cases(std::begin(shared), std::end(shared));
    if (folderSeparator() == '\\') {
        cases.insert(cases.end(), std::begin(windows), std::end(windows));
    } else {
        cases.insert(cases.end(), std::begin(native), std::end(native));
    }
    for (const Case& c : cases) {
        FileItem item = itemWithPath(c.path);
        EXPECT_EQ(cell(item, kColumnFileName), c.name) << c.path;
        EXPECT_EQ(cell(item, kColumnExtension), c.extension) << c.path;
        // The full-path cell returns the stored path unchanged.
        EXPECT_EQ(cell(item, kColumnFullPath), c.path);
    }
}

// Stored whole up to the platform's limit (259 characters on Windows, far
// more natively) and refused beyond it, never cut to another path.
TEST(FileItemTest, PathsAreStoredWholeOrRefused) {
    const size_t limit = maxPathLength();
    EXPECT_GE(limit, folderSeparator() == '\\' ? 260u : 4096u);
    // Lengths of limit / 2 and limit - 1 must be stored exactly. A path of limit characters is
    // refused and the old path stays.
    for (const size_t length : {limit / 2, limit - 1}) {
        const std::string path(length, 'x');
        FileItem item;
        EXPECT_TRUE(item.setPath(path.c_str())) << length;
        EXPECT_EQ(item.path, path);
    }
    FileItem item = itemWithPath("kept");
    EXPECT_FALSE(item.setPath(std::string(limit, 'y').c_str()));
    EXPECT_EQ(item.path, "kept");
}

// The path is the record's own: a copy holds its own, as the store's growth
// copies every record.
TEST(FileItemTest, CopiesHoldTheirOwnPath) {
    const std::string longPath(maxPathLength() - 1, 'z');
    FileItem item = itemWithPath(longPath.c_str());
    // After the original is changed, the copy must still hold the long path, both in its field and
    // in its cell.
    FileItem copy(item);
    item.setPath("changed");
    EXPECT_EQ(copy.path, longPath);
    EXPECT_EQ(cell(copy, kColumnFullPath), longPath);
}

TEST(FileItemTest, DigestCellsInEitherLetterCase) {
    FileItem item;
    // MD5 bytes run 0xA0 to 0xAF. SHA1 bytes are 0x0B * i, reaching 0xD1 at i = 19 without
    // wrapping.
    for (size_t i = 0; i < sizeof item.md5; ++i) {
        item.md5[i] = static_cast<uint8_t>(0xA0 + i);
    }
    for (size_t i = 0; i < sizeof item.sha1; ++i) {
        item.sha1[i] = static_cast<uint8_t>(0x0B * i);
    }
    // The CRC is padded to eight digits, so 0x00ABCDEF shows as "00abcdef".
    item.crc32 = 0x00ABCDEF;
    // columnText's third argument selects uppercase digits.
    const auto upper = [&item](int column) {
        char buffer[kMinCellBuffer];
        return std::string(item.columnText(column, buffer, true));
    };
    EXPECT_EQ(cell(item, kColumnMd5), "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
    EXPECT_EQ(cell(item, kColumnSha1), "000b16212c37424d58636e79848f9aa5b0bbc6d1");
    EXPECT_EQ(cell(item, kColumnCrc32), "00abcdef");
    EXPECT_EQ(upper(kColumnMd5), "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF");
    EXPECT_EQ(upper(kColumnSha1), "000B16212C37424D58636E79848F9AA5B0BBC6D1");
    EXPECT_EQ(upper(kColumnCrc32), "00ABCDEF");
    // The record itself is untouched by the option.
    EXPECT_EQ(item.md5[10], 0xAA);
}

TEST(FileItemTest, NumberAndVersionCells) {
    FileItem item;
    std::strcpy(item.fileVersion, "1.2.3.4");
    std::strcpy(item.productVersion, "5.6");
    EXPECT_EQ(cell(item, kColumnFileVersion), "1.2.3.4");
    EXPECT_EQ(cell(item, kColumnProductVersion), "5.6");
    // Group 0 shows an empty cell and group 12 shows "12".
    EXPECT_EQ(cell(item, kColumnIdentical), "");
    item.identicalGroup = 12;
    EXPECT_EQ(cell(item, kColumnIdentical), "12");
    // A zero time shows the placeholder, whatever the locale.
    EXPECT_EQ(cell(item, kColumnModified), getString(IDS_NOT_AVAILABLE));
    // Comparing with both the string and the literal fixes that the placeholder reads "N / A".
    EXPECT_EQ(cell(item, kColumnCreated), "N / A");
    EXPECT_EQ(cell(item, kColumnSize), "0");
    // Columns outside the table, negative or too large, give an empty cell.
    for (const int outside : {-1, static_cast<int>(kFileColumnCount), 4096}) {
        EXPECT_EQ(cell(item, outside), "") << outside;
    }
}

TEST(FileItemTest, CompareIsNumericForTimesSizeAndGroup) {
    struct Case {
        int column;
        uint64_t small;
        uint64_t large;
    };
    // Pairs whose cell texts sort the other way round.
    const Case cases[] = {
        {kColumnSize, 9999, 10000},
        {kColumnIdentical, 9, 12},
        {kColumnModified, 0x01C0000000000000ull, 0x01D0000000000000ull},
        {kColumnCreated, 1, 0x8000000000000000ull},
    };
    for (const Case& c : cases) {
        FileItem a;
        FileItem b;
        // Every numeric field of a record gets the same value, so one pair serves each column.
        // "9999" and "10000" sort the other way as text, and 0x8000000000000000 must rank above 1
        // as an unsigned value.
        for (auto [item, value] : {std::pair<FileItem*, uint64_t>{&a, c.small}, {&b, c.large}}) {
            item->size = value;
            item->identicalGroup = static_cast<int32_t>(value);
            item->modified = value;
            item->created = value;
        }
        // compare returns exactly -1, 1 or 0 for these columns.
        EXPECT_EQ(a.compare(c.column, b), -1) << c.column;
        EXPECT_EQ(b.compare(c.column, a), 1) << c.column;
        EXPECT_EQ(a.compare(c.column, a), 0) << c.column;
    }
    FileItem a;
    for (const int column :
         {kColumnFileName, kColumnMd5, kColumnSha1, kColumnCrc32, kColumnFullPath,
          kColumnFileVersion, kColumnProductVersion, kColumnExtension}) {
        // Text columns return kCompareTexts even when a record is compared with itself.
        EXPECT_EQ(a.compare(column, a), kCompareTexts) << column;
    }
}

}  // namespace
