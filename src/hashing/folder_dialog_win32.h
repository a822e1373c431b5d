#pragma once

#include <cstddef>

#include "app/layout_helper_win32.h"
#include "app/standard_dialog_win32.h"

// The "add folder" dialog: a folder path with a browse button and the choice
// to take the files of its subfolders too. Set the fields, run doModal(owner)
// (true for OK), then read them; after Cancel they are as they were set.
class FolderDialog : public StandardDialog {
public:
    static constexpr size_t kMaxPathLength = 259;
    // The smallest size the user can drag the dialog to, in pixels.
    static constexpr int kMinimumWidth = 400;
    static constexpr int kMinimumHeight = 150;

    FolderDialog();

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void transferData(bool toControls) override;
    INT_PTR onCommand(int notification, WPARAM wParam, LPARAM lParam) override;
    INT_PTR onInitDialog() override;

    char folderPath[kMaxPathLength + 1] = "";
    bool addSubFolders = false;

private:
    // Lets the user pick a folder starting at the path in the box and puts
    // the choice there; a cancelled pick leaves the box alone.
    void browse();

    LayoutHelper layout;
};
