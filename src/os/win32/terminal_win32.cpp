#include "os/terminal.h"

#include <windows.h>

bool standardErrorIsTerminal() {
    // Only a console answers the console-mode query; files and pipes do not.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
