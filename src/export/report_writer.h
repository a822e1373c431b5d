#pragma once

#include "export/report_format.h"
#include "os/file_handle.h"

class ReportList;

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
