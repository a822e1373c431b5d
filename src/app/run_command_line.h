#pragma once

#include "app/command_line.h"

struct AppOptions;
class FileList;
class StatusLine;

// What runCommandLine did.
struct CommandLineResult {
    bool ended = false;  // a branch ran and the process ends
    int exitCode = 0;    // non-zero when the report or language file could not be written
};

// The report option at or after which a report file name follows, and its
// format; format 0 when the arguments ask for no report. The last report
// option wins, and the last token is never taken for one.
struct ReportRequest {
    int format = 0;
    int pathIndex = -1;
};
ReportRequest findReportRequest(const ArgumentList& arguments);

// Handles, in this order, the options that end the program without a window:
// /savelangfile, handing a lone "/file path" to a running instance, (loading
// the language file on the way), /deleteregkey and the report options. When
// none applies, `ended` is false and the main window opens. `status` shows
// progress while files are hashed for a report; it may be none.
CommandLineResult runCommandLine(const ArgumentList& arguments, AppOptions& options,
                                 FileList& fileList, StatusLine* status);
