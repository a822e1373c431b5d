/*
 * Runs a report or language-file request from the command line with no window. It builds the
 * argument list and an empty file list, reports left-out sources and files on standard error
 * through leftOut, and passes everything to runCommandLine. Its exit code is returned unchanged,
 * except that a request runCommandLine does not end, or one it rejects as usage, prints the usage
 * text.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/left_out_lines.h"
#include "app/run_command_line.h"
#include "hashing/file_list.h"
#include "hashing/status_line.h"
#include "settings/app_options.h"

namespace {

const char kUsage[] =
    "Crumblewick: lists files with their MD5, SHA1 and CRC32 and writes a report.\n"
    "\n"
    "Usage: crumblewick <report option> <report file> <sources> [/nosaveload]\n"
    "Options may stand in any order.\n"
    "\n"
    "Report options (the last one given wins), each followed by the report file\n"
    "(\"-\" for standard output):\n"
    "  /stext      plain text            /stab       tab-delimited\n"
    "  /stabular   tabular text          /scomma     comma-delimited\n"
    "  /shtml      HTML, a row per file  /sverhtml   HTML, a table per file\n"
    "  /sxml       XML\n"
    "Sources:\n"
    "  /file <path>          one file, folder or wildcard pattern\n"
    "  /folder <path>        a folder with all its subfolders\n"
    "  /files <path>...      every later argument that is not an option or the\n"
    "                        report file\n"
    "Other options:\n"
    "  /nosaveload           neither read nor write the configuration file\n"
    "  /savelangfile         write the language file of the built-in texts\n"
    "\n"
    "Exit codes:\n"
    "  0  the report was written\n"
    "  1  the report (or language file) was not written; the reason is shown\n"
    "  2  the command line is not a valid report request\n"
    "  3  the report was written, but sources or files were left out (listed on\n"
    "     standard error)\n";

}  // namespace

// Without windows the program writes reports and language files only; any
// other command line gets the usage text.
int main(int argc, char** argv) {
    const ArgumentList arguments = argumentsFromArgv(argc, argv);
    FileList fileList;
    // leftOut and runCommandLine share the standard-error status line, so lines about left-out
    // sources and progress text go to the same stream.
    LeftOutLines leftOut(stderr, &standardErrorStatusLine());
    const CommandLineResult result =
        runCommandLine(arguments, appOptions(), fileList, &standardErrorStatusLine(), &leftOut);
    // Both cases exit with kExitUsage after printing the usage text to standard error, which
    // leaves standard output free for a report written to "-".
    if (!result.ended || result.exitCode == kExitUsage) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    return result.exitCode;
}
