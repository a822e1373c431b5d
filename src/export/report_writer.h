#pragma once

#include "export/report_format.h"

class ReportList;
class SafeFileWriter;

// Writes the rows of the list's control in their display order, all or only
// the selected ones, as the report at `path`. The report goes to a new file
// that replaces the one at `path` only when its leading part, every row, its
// trailing part and the close all succeeded; after any failure the result is
// false, the writing stops and the old file is as it was. The caller reports
// the failure, whose reason is the last error code.
bool writeReport(ReportList& list, const char* path, int format, bool selectedOnly);

// Writes every item of the list's store that includeInReport accepts, in
// store order, for the command-line report. As writeReport, except that a
// failure is shown through showError before the result comes back false.
bool writeAllItems(ReportList& list, const char* path, int format);

// The same through a given writer, which a test makes fail.
bool writeReport(ReportList& list, SafeFileWriter& file, const char* path, int format,
                 bool selectedOnly);
bool writeAllItems(ReportList& list, SafeFileWriter& file, const char* path, int format);
