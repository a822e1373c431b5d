/*
 * Runs the folder dialog's template through StandardDialog and DialogBase in this process, with a
 * script that acts on the open dialog and then closes it. FolderLikeDialog moves its two fields to
 * and from the controls, enables OK only while the path box has text, and counts or records each
 * call the base makes. From those counts the tests tell when data goes in and out and when
 * controls are refreshed. They also check which object dialogMap gives for a window and until
 * when, and how a language file changes the dialog.
 */
#include "app/dialog_base_win32.h"
#include "app/standard_dialog_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/dialog_translation_win32.h"
#include "lang/language_file.h"
#include "resource_ids.h"
#include "support/scripted_dialog_win32.h"
#include "support/temp_dir.h"

namespace {

// The folder dialog's template: a path box, a browse button, a check box, OK
// and Cancel.
class FolderLikeDialog : public StandardDialog {
public:
    FolderLikeDialog() : StandardDialog(IDD_FOLDER) {}

    // Called with true to fill the controls from the fields and with false to read them back; the
    // count shows that Cancel skips the read.
    void transferData(bool toControls) override {
        ++transfers;
        if (toControls) {
            SetDlgItemTextA(window, IDC_FOLDER_PATH, path.c_str());
            CheckDlgButton(window, IDC_FOLDER_SUBFOLDERS, subfolders ? BST_CHECKED : BST_UNCHECKED);
        } else {
            char text[MAX_PATH] = "";
            GetDlgItemTextA(window, IDC_FOLDER_PATH, text, sizeof text);
            path = text;
            subfolders = IsDlgButtonChecked(window, IDC_FOLDER_SUBFOLDERS) == BST_CHECKED;
        }
    }
    void updateControls() override {
        ++updates;
        char text[MAX_PATH] = "";
        GetDlgItemTextA(window, IDC_FOLDER_PATH, text, sizeof text);
        enableControl(IDOK, text[0] != '\0');
    }
    // Records the message before the base handles it, so seen holds only what reached the object.
    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        return StandardDialog::dialogProc(message, wParam, lParam);
    }

    std::string path;
    bool subfolders = false;
    int transfers = 0;
    int updates = 0;
    std::vector<UINT> seen;
};

using ScriptedFolder = Scripted<FolderLikeDialog>;

// BM_CLICK makes the button act as if clicked, so the dialog gets the same WM_COMMAND a user's
// click sends.
void click(HWND dialog, int id) {
    SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0);
}

std::string textOf(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

TEST(StandardDialogTest, DataGoesInAtStartAndComesBackOnOk) {
    ScriptedFolder dialog;
    dialog.path = "C:\\start";
    dialog.subfolders = true;
    std::string shownPath;
    bool shownChecked = false;
    bool okEnabledWhenEmpty = true;
    int updatesAfterInit = 0;
    dialog.script = [&](ScriptedFolder& d) {
        shownPath = textOf(d.window, IDC_FOLDER_PATH);
        shownChecked = IsDlgButtonChecked(d.window, IDC_FOLDER_SUBFOLDERS) == BST_CHECKED;
        updatesAfterInit = d.updates;
        // An edit change brings the controls up to date.
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, "");
        okEnabledWhenEmpty = IsWindowEnabled(GetDlgItem(d.window, IDOK)) != FALSE;
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, "D:\\new");
        click(d.window, IDC_FOLDER_SUBFOLDERS);
        click(d.window, IDOK);
    };
    EXPECT_TRUE(dialog.doModal(nullptr));
    EXPECT_EQ(currentTemplateId, IDD_FOLDER);
    EXPECT_EQ(shownPath, "C:\\start");
    EXPECT_TRUE(shownChecked);
    // Filling the path box is an edit change too.
    EXPECT_EQ(updatesAfterInit, 2);
    EXPECT_FALSE(okEnabledWhenEmpty);
    EXPECT_EQ(dialog.path, "D:\\new");
    // The box started checked and the script's click unchecked it.
    EXPECT_FALSE(dialog.subfolders);
    // Two transfers: into the controls at start, and back out on OK.
    EXPECT_EQ(dialog.transfers, 2);
    // Both edits and both clicks.
    EXPECT_EQ(dialog.updates, 6);
}

TEST(StandardDialogTest, CancelEndsWithTwoAndKeepsTheData) {
    ScriptedFolder dialog;
    dialog.path = "C:\\keep";
    dialog.script = [](ScriptedFolder& d) {
        SetDlgItemTextA(d.window, IDC_FOLDER_PATH, "D:\\thrown away");
        click(d.window, IDCANCEL);
    };
    // runModal returns the id of the button that ended the dialog, IDCANCEL here, and the single
    // transfer is the one into the controls.
    EXPECT_EQ(dialog.runModal(IDD_FOLDER, nullptr), IDCANCEL);
    EXPECT_EQ(dialog.path, "C:\\keep");
    EXPECT_EQ(dialog.transfers, 1);
}

TEST(DialogBaseTest, MessagesBeforeInitialisationNeverReachTheObject) {
    ScriptedFolder dialog;
    dialog.script = [](ScriptedFolder& d) { click(d.window, IDCANCEL); };
    dialog.runModal(IDD_FOLDER, nullptr);
    ASSERT_FALSE(dialog.seen.empty());
    // Messages the dialog receives before WM_INITDIALOG are not passed to the object; the first
    // one it sees is the initialisation.
    EXPECT_EQ(dialog.seen.front(), static_cast<UINT>(WM_INITDIALOG));
    // A procedure that finds no object answers 0.
    HWND plain = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(DialogBase::staticDialogProc(plain, WM_COMMAND, IDOK, 0), 0);
    DestroyWindow(plain);
}

TEST(DialogBaseTest, StaysAttachedAfterItEndsUntilItsObjectGoes) {
    HWND ended = nullptr;
    {
        ScriptedFolder dialog;
        bool attachedWhileOpen = false;
        dialog.script = [&](ScriptedFolder& d) {
            attachedWhileOpen = dialogMap.lookup(d.window) == &d;
            click(d.window, IDCANCEL);
        };
        dialog.runModal(IDD_FOLDER, nullptr);
        ended = dialog.window;
        EXPECT_TRUE(attachedWhileOpen);
        EXPECT_FALSE(IsWindow(ended));
        // The window is gone, but dialogMap still ties its old handle to the object; only the
        // object's destruction at the end of the block removes the entry.
        EXPECT_EQ(dialogMap.lookup(ended), &dialog);
        EXPECT_GE(dialogMap.indexOf(&dialog), 0);
    }
    EXPECT_EQ(dialogMap.lookup(ended), nullptr);
}

TEST(DialogBaseTest, AnEndedDialogsEntryNeverAnswersForANewOne) {
    ScriptedFolder first;
    first.script = [](ScriptedFolder& d) { click(d.window, IDCANCEL); };
    first.runModal(IDD_FOLDER, nullptr);
    ScriptedFolder second;
    bool secondFindsItself = false;
    second.script = [&](ScriptedFolder& d) {
        // The first object's ended entry is still in the map while the second runs, and the lookup
        // must still give the second.
        secondFindsItself = dialogMap.lookup(d.window) == &d;
        click(d.window, IDCANCEL);
    };
    second.runModal(IDD_FOLDER, nullptr);
    EXPECT_TRUE(secondFindsItself);
}

TEST(DialogBaseTest, AForeignInitialisationMessageChangesNothing) {
    ScriptedFolder dialog;
    dialog.path = "C:\\mine";
    ScriptedFolder other;
    int transfersBefore = -1;
    int transfersAfter = -1;
    bool stillMine = false;
    dialog.script = [&](ScriptedFolder& d) {
        transfersBefore = d.transfers;
        // WM_INITDIALOG sent again, with another dialog object or with a plain number in lParam,
        // must not transfer data again, rebind the window or attach the other object.
        SendMessageA(d.window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&other));
        SendMessageA(d.window, WM_INITDIALOG, 0, 0x12345678);
        transfersAfter = d.transfers;
        stillMine = dialogMap.lookup(d.window) == &d;
        click(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    EXPECT_EQ(transfersAfter, transfersBefore);
    EXPECT_TRUE(stillMine);
    EXPECT_EQ(other.window, nullptr);
    EXPECT_EQ(dialogMap.indexOf(&other), -1);
    // Straight to the procedure, for a window that is no dialog of ours.
    HWND plain = CreateWindowA("STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(DialogBase::staticDialogProc(plain, WM_INITDIALOG, 0, 0x12345678), 0);
    EXPECT_EQ(dialogMap.lookup(plain), nullptr);
    DestroyWindow(plain);
}

TEST(DialogBaseTest, CreatedControlsAreChildrenWithIdZero) {
    ScriptedFolder dialog;
    HWND made = nullptr;
    HWND parent = nullptr;
    int id = -1;
    std::string text = "x";
    dialog.script = [&](ScriptedFolder& d) {
        // createControl makes a child window of the dialog; with no id set, its control id is 0
        // and its text empty.
        made = d.createControl(0, "STATIC", WS_CHILD, 1, 2, 30, 10);
        parent = GetParent(made);
        id = GetDlgCtrlID(made);
        char buffer[16] = "x";
        GetWindowTextA(made, buffer, sizeof buffer);
        text = buffer;
        click(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(parent, dialog.window);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(text, "");
}

// A language file translates every dialog that runs and mirrors it when it
// asks for right-to-left.
TEST(DialogBaseTest, LanguageFileTranslatesAndMirrorsTheDialog) {
    TempDir dir;
    // Keys under the dialog's section name controls by id, 1 and 2 being IDOK and IDCANCEL;
    // caption sets the window title, and rtl=1 in [general] asks for a mirrored layout.
    const std::string file = dir.writeFile("test_lng.ini",
                                           "[general]\r\nrtl=1\r\n"
                                           "[dialog_115]\r\ncaption=Pick a folder\r\n"
                                           "1007=With subfolders\r\n1=Go\r\n2=\r\n");
    ASSERT_TRUE(languageFile().load(file.c_str()));
    ScriptedFolder dialog;
    std::string caption;
    std::string checkText;
    std::string okText;
    std::string cancelText;
    bool dialogRtl = false;
    bool childRtl = false;
    dialog.script = [&](ScriptedFolder& d) {
        char text[64] = "";
        GetWindowTextA(d.window, text, sizeof text);
        caption = text;
        checkText = textOf(d.window, IDC_FOLDER_SUBFOLDERS);
        okText = textOf(d.window, IDOK);
        cancelText = textOf(d.window, IDCANCEL);
        // Mirroring is checked on the dialog and on a child, as both must carry WS_EX_LAYOUTRTL.
        dialogRtl = (GetWindowLongA(d.window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
        HWND edit = GetDlgItem(d.window, IDC_FOLDER_PATH);
        childRtl = (GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
        click(d.window, IDCANCEL);
    };
    dialog.runModal(IDD_FOLDER, nullptr);
    // Cleared right after the run and before any check, so no later dialog is translated whatever
    // the checks find.
    languageFile().clear();
    EXPECT_EQ(caption, "Pick a folder");
    EXPECT_EQ(checkText, "With subfolders");
    EXPECT_EQ(okText, "Go");
    EXPECT_NE(cancelText, "");  // an empty value keeps the built-in text
    EXPECT_TRUE(dialogRtl);
    EXPECT_TRUE(childRtl);
}

}  // namespace
