// Shows the folder dialog ("folder") or the process picker ("process", the
// default) as the program does, to look at by hand.
#include <windows.h>

#include <cstring>

#include "hashing/folder_dialog_win32.h"
#include "lang/language_file.h"
#include "process/process_picker_win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    loadLanguageFile();
    if (std::strstr(commandLine, "folder") != nullptr) {
        FolderDialog dialog;
        GetWindowsDirectoryA(dialog.folderPath, sizeof dialog.folderPath);
        dialog.addSubFolders = true;
        dialog.doModal(nullptr);
    } else {
        ProcessPicker picker;
        GetSystemDirectoryA(picker.processPath, sizeof picker.processPath);
        std::strcat(picker.processPath, "\\cmd.exe");
        picker.doModal(nullptr);
    }
    return 0;
}
