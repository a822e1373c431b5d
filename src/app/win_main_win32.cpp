#include <windows.h>

#include "app/command_line.h"
#include "app/main_window_win32.h"
#include "app/message_loop_win32.h"
#include "app/run_command_line.h"
#include "resource_ids.h"

namespace {

HWND findDialogOfMainWindow() {
    MainWindow* main = mainWindowObject();
    return main != nullptr ? main->findDialogWindow() : nullptr;
}

}  // namespace

// The command line's window-less paths (reports, the language file, the
// hand-off to a running instance, the registry clean-up) end the run with
// their exit codes; otherwise the main window opens and loads the command
// line's sources.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    if (!initCommonControls()) {
        return 1;
    }
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const ArgumentList arguments = parseCommandLine(commandLine);
    MainWindow mainWindow(arguments);
    const CommandLineResult result =
        runCommandLine(arguments, mainWindow.options, *mainWindow.fileList, nullptr, nullptr);
    if (result.ended) {
        return result.exitCode;
    }
    HWND window = mainWindow.createMainWindow();
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window,
               mainWindow.windowPlacement.showCommand == kShowMaximized ? SW_MAXIMIZE : SW_SHOW);
    UpdateWindow(window);
    HACCEL accelerators =
        LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
    PostMessageA(window, MSG_RELOAD_ALL, 0, 0);
    runMessageLoop(window, accelerators, findDialogOfMainWindow);
    return 0;
}
