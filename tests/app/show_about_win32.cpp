// Shows the About box as the program does, to look at by hand.
#include <windows.h>

#include "app/about_dialog_win32.h"
#include "lang/language_file.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    loadLanguageFile();
    showAboutDialog(nullptr);
    return 0;
}
