#pragma once

#include <vector>

#include "app/command_line.h"

// What each token of the command line stands for. The one place that decides
// which tokens are paths, shared by the report and the settings pass.
enum class ArgumentRole {
    Option,      // one of the program's own options
    ReportFile,  // the file after a report option
    FilePath,    // the path after "/file"
    FolderPath,  // the path after "/folder"
    ListedPath,  // a path that "/files" takes
    Unused,      // a token before any "/files" that no option takes
};

struct ArgumentRoles {
    std::vector<ArgumentRole> roles;  // one per token
    // The report asked for: the last report option with a file after it wins;
    // format 0 and index -1 when there is none.
    int reportFormat = 0;
    int reportFileIndex = -1;
    // A report option followed by another option, which is never taken for
    // the report file; -1 when there is none.
    int reportOptionWithoutFile = -1;
    // A source option with no path after it ("/file" or "/folder" last or
    // followed by an option, "/files" followed by no path); -1 when none.
    int sourceOptionWithoutPath = -1;
};

// The ReportFormat of a report option ("/stext" 1 ... "/scomma" 7), compared
// without regard to case; 0 for any other token.
int reportOptionFormat(const char* token);

// Whether the token is one of the program's options: the seven report
// options, "/file", "/folder", "/files", "/nosaveload", "/savelangfile" and
// "/deleteregkey", without regard to case.
bool isProgramOption(const char* token);

// Options may stand anywhere. "/file" and "/folder" take the token after them
// and a report option its file, unless that token is itself an option;
// "/files" takes every later token that no option takes and that is no
// option. A report option that is the last token is not recognised.
ArgumentRoles classifyArguments(const ArgumentList& arguments);

// The tokens of the given role, in command-line order.
std::vector<std::string> argumentsWithRole(const ArgumentList& arguments,
                                           const ArgumentRoles& roles, ArgumentRole role);
