#pragma once

#include "os/file_handle.h"

class ReportList;

// Report formats, by the number the save dialog's filter position and the
// command-line options give.
enum ReportFormat {
    kFormatText = 1,
    kFormatTabDelimited = 2,
    kFormatTabular = 3,
    kFormatHtmlHorizontal = 4,
    kFormatHtmlVertical = 5,
    kFormatXml = 6,
    kFormatCommaDelimited = 7,
};

// Writes the rows of the list's control in their display order, all or only
// the selected ones, into a new file at `path`. False when the file cannot be
// created (nothing is written then) or a row cannot be written (the rows after
// it are skipped, the trailing part is still written and the file stays). The
// caller reports the failure.
bool writeReport(ReportList& list, const char* path, int format, bool selectedOnly);

// Writes every item of the list's store that includeInReport accepts, in
// store order, for the command-line report. As writeReport, except that a
// failure is shown through showError before the result comes back false.
bool writeAllItems(ReportList& list, const char* path, int format);
