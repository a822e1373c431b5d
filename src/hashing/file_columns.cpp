#include "hashing/file_columns.h"

#include "resource_ids.h"

namespace {

constexpr ColumnDef column(int id, int defaultWidth, uint32_t titleId, int textWidth) {
    return ColumnDef{id, kColumnWidthAndText, 0,      defaultWidth, titleId, nullptr, "",
                     1,  textWidth,           nullptr};
}

}  // namespace

// The string ids do not follow the column order: the CRC32 title (1005)
// precedes the full path (1004), and the group title (1009) stands after the
// two version columns.
const ColumnDef kFileColumns[kFileColumnCount] = {
    column(kColumnFileName, 150, IDS_COLUMN_FILE_NAME, 50),
    column(kColumnMd5, 250, IDS_COLUMN_MD5, 64),
    column(kColumnSha1, 250, IDS_COLUMN_SHA1, 64),
    column(kColumnCrc32, 110, IDS_COLUMN_CRC32, 20),
    column(kColumnFullPath, 350, IDS_COLUMN_FULL_PATH, 120),
    column(kColumnModified, 120, IDS_COLUMN_MODIFIED, 120),
    column(kColumnCreated, 120, IDS_COLUMN_CREATED, 120),
    column(kColumnSize, 120, IDS_COLUMN_SIZE, 120),
    column(kColumnFileVersion, 80, IDS_COLUMN_FILE_VERSION, 120),
    column(kColumnProductVersion, 80, IDS_COLUMN_PRODUCT_VERSION, 120),
    column(kColumnIdentical, 80, IDS_COLUMN_IDENTICAL, 120),
    column(kColumnExtension, 80, IDS_COLUMN_EXTENSION, 20),
};
