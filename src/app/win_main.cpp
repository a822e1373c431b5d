#include <windows.h>

#include "app/command_line.h"
#include "app/run_command_line.h"
#include "hashing/file_list.h"
#include "settings/app_options.h"

// The window-less paths of the program: reports, the language file, the
// hand-off to a running instance and the registry clean-up.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    const ArgumentList arguments = parseCommandLine(commandLine);
    FileList fileList;
    const CommandLineResult result = runCommandLine(arguments, appOptions(), fileList, nullptr);
    return result.exitCode;
}
