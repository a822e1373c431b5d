#include "export/report_writer.h"

#include "common/file_helpers.h"
#include "common/show_error.h"
#include "common/wait_cursor.h"
#include "export/report_output.h"
#include "reportlist/report_list.h"

namespace {

bool isHtmlFormat(int format) {
    return format == kFormatHtmlHorizontal || format == kFormatHtmlVertical;
}

void writeLeadingPart(ReportList& list, ReportOutput& out, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlHeader(out, format);
    } else if (format == kFormatXml) {
        list.writeXmlHeader(out);
    }
    out.flush();
}

void writeTrailingPart(ReportList& list, ReportOutput& out, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlFooter(out, format);
    } else if (format == kFormatXml) {
        list.writeXmlFooter(out);
    }
    out.flush();
}

// One item in one write: the item's result is that write's.
bool writeOneItem(ReportList& list, ReportOutput& out, ReportItem& item, int format) {
    const bool known = list.writeItem(out, item, format);
    return out.flush() && known;
}

}  // namespace

bool ReportList::writeItem(ReportOutput& out, ReportItem& item, int format) {
    switch (format) {
        case kFormatText:
            writeTextItem(out, item);
            return true;
        case kFormatTabDelimited:
            writeTabDelimitedItem(out, item);
            return true;
        case kFormatTabular:
            writeTabularItem(out, item);
            return true;
        case kFormatHtmlHorizontal:
            writeHtmlHorizontalItem(out, item);
            return true;
        case kFormatHtmlVertical:
            writeHtmlVerticalItem(out, item);
            return true;
        case kFormatXml:
            writeXmlItem(out, item);
            return true;
        case kFormatCommaDelimited:
            writeCommaDelimitedItem(out, item);
            return true;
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
    ReportOutput out(file);
    writeLeadingPart(list, out, format);
    const int rows = list.rowCount();
    for (int row = 0; row < rows && result; ++row) {
        ReportItem* item = list.itemOfRow(row);
        if (item == nullptr || (selectedOnly && !list.isRowSelected(row))) {
            continue;
        }
        result = writeOneItem(list, out, *item, format);
    }
    // A report cut short still gets its closing tags.
    writeTrailingPart(list, out, format);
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
    ReportOutput out(file);
    writeLeadingPart(list, out, format);
    for (int i = 0; i < list.itemCount() && result; ++i) {
        ReportItem* item = list.itemAt(i);
        // A removed slot holds a file that is no longer listed.
        if (item->isRemoved() || !list.includeInReport(*item)) {
            continue;
        }
        if (!writeOneItem(list, out, *item, format)) {
            showError(nullptr, 0);
            result = false;
        }
    }
    writeTrailingPart(list, out, format);
    closeFile(file);
    endWaitCursor();
    return result;
}
