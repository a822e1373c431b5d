#include <windows.h>

#include "app/command_line.h"
#include "app/run_command_line.h"
#include "hashing/file_list.h"
#include "settings/app_options.h"

// The window-less paths of the program: reports, the language file, the
// hand-off to a running instance and the registry clean-up. The exit codes
// are the native program's; what was left out is only counted, as there is
// no standard error to list it on.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const ArgumentList arguments = parseCommandLine(commandLine);
    FileList fileList;
    const CommandLineResult result =
        runCommandLine(arguments, appOptions(), fileList, nullptr, nullptr);
    return result.exitCode;
}
