#include "export/report_writer.h"

#include "common/file_helpers.h"
#include "common/show_error.h"
#include "common/wait_cursor.h"
#include "reportlist/report_list.h"

namespace {

bool isHtmlFormat(int format) {
    return format == kFormatHtmlHorizontal || format == kFormatHtmlVertical;
}

void writeLeadingPart(ReportList& list, FileHandle file, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlHeader(file, format);
    } else if (format == kFormatXml) {
        list.writeXmlHeader(file);
    }
}

void writeTrailingPart(ReportList& list, FileHandle file, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlFooter(file, format);
    } else if (format == kFormatXml) {
        list.writeXmlFooter(file);
    }
}

}  // namespace

bool ReportList::writeItem(FileHandle file, ReportItem& item, int format) {
    switch (format) {
        case kFormatText:
            return writeTextItem(file, item);
        case kFormatTabDelimited:
            return writeTabDelimitedItem(file, item);
        case kFormatTabular:
            return writeTabularItem(file, item);
        case kFormatHtmlHorizontal:
            return writeHtmlHorizontalItem(file, item);
        case kFormatHtmlVertical:
            return writeHtmlVerticalItem(file, item);
        case kFormatXml:
            return writeXmlItem(file, item);
        case kFormatCommaDelimited:
            return writeCommaDelimitedItem(file, item);
        default:
            return false;
    }
}

bool writeReport(ReportList& list, const char* path, int format, bool selectedOnly) {
    list.rebuildVisibleColumns();
    const FileHandle file = createForWrite(path);
    if (file == INVALID_FILE_HANDLE) {
        return false;
    }
    bool result = true;
    beginWaitCursor();
    writeLeadingPart(list, file, format);
    const int rows = list.rowCount();
    for (int row = 0; row < rows && result; ++row) {
        ReportItem* item = list.itemOfRow(row);
        if (item == nullptr || (selectedOnly && !list.isRowSelected(row))) {
            continue;
        }
        result = list.writeItem(file, *item, format);
    }
    // A report cut short still gets its closing tags.
    writeTrailingPart(list, file, format);
    closeFile(file);
    endWaitCursor();
    return result;
}

bool writeAllItems(ReportList& list, const char* path, int format) {
    list.rebuildVisibleColumns();
    const FileHandle file = createForWrite(path);
    if (file == INVALID_FILE_HANDLE) {
        showError(nullptr, 0);
        return false;
    }
    bool result = true;
    beginWaitCursor();
    writeLeadingPart(list, file, format);
    for (int i = 0; i < list.itemCount() && result; ++i) {
        ReportItem* item = list.itemAt(i);
        // A removed slot holds a file that is no longer listed.
        if (item->isRemoved() || !list.includeInReport(*item)) {
            continue;
        }
        if (!list.writeItem(file, *item, format)) {
            showError(nullptr, 0);
            result = false;
        }
    }
    writeTrailingPart(list, file, format);
    closeFile(file);
    endWaitCursor();
    return result;
}
