/*
 * Report writing, shared by the dialog and the command line through writeReportFile. The list's
 * visible columns are rebuilt first and a SafeFileWriter is opened. Then the leading part, each
 * item and the trailing part are built in a ReportOutput and flushed one write at a time. The
 * chain stops at the first failure and then discards the new file; the file is committed only
 * after every piece succeeded. writeItem picks the item writer by format number.
 */
#include "export/report_writer.h"

#include "common/show_error.h"
#include "os/wait_cursor.h"
#include "export/report_output.h"
#include "os/safe_file_writer.h"
#include "os/system_error.h"
#include "reportlist/report_list.h"

namespace {

bool isHtmlFormat(int format) {
    return format == kFormatHtmlHorizontal || format == kFormatHtmlVertical;
}

bool writeLeadingPart(ReportList& list, ReportOutput& out, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlHeader(out, format);
    } else if (format == kFormatXml) {
        list.writeXmlHeader(out);
    }
    return out.flush();
}

bool writeTrailingPart(ReportList& list, ReportOutput& out, int format) {
    if (isHtmlFormat(format)) {
        list.writeHtmlFooter(out, format);
    } else if (format == kFormatXml) {
        list.writeXmlFooter(out);
    }
    return out.flush();
}

// One item in one write: the item's result is that write's.
bool writeOneItem(ReportList& list, ReportOutput& out, ReportItem& item, int format) {
    const bool known = list.writeItem(out, item, format);
    // The flush comes first in the `&&`, so pending text is emptied even when writeItem did not
    // know the format.
    return out.flush() && known;
}

// Writes the leading part, the items `writeItems` hands over and the trailing
// part into a new file, which replaces the one at `path` only when every piece
// was written; after any failure the old file is as it was.
template <typename WriteItems>
bool writeReportFile(ReportList& list, SafeFileWriter& file, const char* path, int format,
                     WriteItems writeItems) {
    // The item writers read visibleColumns and visibleCount, so these are rebuilt once before any
    // piece is written.
    list.rebuildVisibleColumns();
    if (!file.open(path)) {
        return false;
    }
    beginWaitCursor();
    ReportOutput out(file);
    // Each step runs only after the previous one succeeded, and commit comes last, so the file at
    // `path` is replaced only when all pieces were written.
    const bool written = writeLeadingPart(list, out, format) && writeItems(out) &&
                         writeTrailingPart(list, out, format) && file.commit();
    if (!written) {
        file.discard();
    }
    // The cursor change must not cost the failure's reason.
    const uint32_t code = lastErrorCode();
    endWaitCursor();
    setLastErrorCode(code);
    return written;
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
    SafeFileWriter file;
    return writeReport(list, file, path, format, selectedOnly);
}

bool writeReport(ReportList& list, SafeFileWriter& file, const char* path, int format,
                 bool selectedOnly) {
    return writeReportFile(list, file, path, format, [&](ReportOutput& out) {
        const int rows = list.rowCount();
        for (int row = 0; row < rows; ++row) {
            ReportItem* item = list.itemOfRow(row);
            // Rows without an item are skipped, and so are unselected rows when only the selection
            // is wanted.
            if (item == nullptr || (selectedOnly && !list.isRowSelected(row))) {
                continue;
            }
            // A false result from the lambda ends the loop, and writeReportFile then discards the
            // file.
            if (!writeOneItem(list, out, *item, format)) {
                return false;
            }
        }
        return true;
    });
}

bool writeAllItems(ReportList& list, const char* path, int format) {
    SafeFileWriter file;
    return writeAllItems(list, file, path, format);
}

bool writeAllItems(ReportList& list, SafeFileWriter& file, const char* path, int format) {
    const bool written = writeReportFile(list, file, path, format, [&](ReportOutput& out) {
        for (int i = 0; i < list.itemCount(); ++i) {
            ReportItem* item = list.itemAt(i);
            // A removed slot holds a file that is no longer listed.
            if (item->isRemoved() || !list.includeInReport(*item)) {
                continue;
            }
            if (!writeOneItem(list, out, *item, format)) {
                return false;
            }
        }
        return true;
    });
    if (!written) {
        // No owner window is passed; this is the command-line path.
        showError(nullptr, 0);
    }
    return written;
}
