#pragma once

#include "app/command_line.h"

struct AppOptions;
class FileList;
class LoadProblems;
class StatusLine;

// Exit codes of the program's window-less paths.
constexpr int kExitDone = 0;        // the report (or language file) was written
constexpr int kExitNotWritten = 1;  // it could not be, or was refused; see the message
constexpr int kExitUsage = 2;       // the command line asks for nothing it can do
constexpr int kExitLeftOut = 3;     // written, but sources or files were left out

// What runCommandLine did.
struct CommandLineResult {
    bool ended = false;  // a branch ran and the process ends
    int exitCode = kExitDone;
};

// Handles, in this order, the options that end the program without a window:
// /savelangfile, handing a lone "/file path" to a running instance, (loading
// the language file on the way), /deleteregkey and the report options. When
// none applies, `ended` is false and the main window opens. `status` shows
// progress while files are hashed for a report, and `leftOut` hears of every
// source or file the report leaves out; either may be none. Messages go
// through the error box (standard error natively).
CommandLineResult runCommandLine(const ArgumentList& arguments, AppOptions& options,
                                 FileList& fileList, StatusLine* status, LoadProblems* leftOut);
