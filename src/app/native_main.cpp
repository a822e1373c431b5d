#include <cstdio>

#include "app/command_line.h"
#include "app/run_command_line.h"
#include "hashing/file_list.h"
#include "hashing/status_line.h"
#include "settings/app_options.h"

namespace {

const char kUsage[] =
    "Crumblewick: lists files with their MD5, SHA1 and CRC32 and writes a report.\n"
    "\n"
    "Usage: crumblewick <report option> <report file> <sources> [/nosaveload]\n"
    "\n"
    "Report options (the last one given wins):\n"
    "  /stext      plain text            /stab       tab-delimited\n"
    "  /stabular   tabular text          /scomma     comma-delimited\n"
    "  /shtml      HTML, a row per file  /sverhtml   HTML, a table per file\n"
    "  /sxml       XML\n"
    "Sources:\n"
    "  /file <path>          one file, folder or wildcard pattern\n"
    "  /folder <path>        a folder with all its subfolders\n"
    "  /files <path>...      every argument that follows\n"
    "Other options:\n"
    "  /nosaveload           neither read nor write the configuration file\n"
    "  /savelangfile         write the language file of the built-in texts\n";

}  // namespace

// Without windows the program writes reports and language files only; any
// other command line gets the usage text.
int main(int argc, char** argv) {
    const ArgumentList arguments = argumentsFromArgv(argc, argv);
    FileList fileList;
    const CommandLineResult result =
        runCommandLine(arguments, appOptions(), fileList, &standardErrorStatusLine());
    if (!result.ended) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return result.exitCode;
}
