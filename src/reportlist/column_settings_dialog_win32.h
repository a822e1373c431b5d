#pragma once

#include <windows.h>

#include "app/standard_dialog_win32.h"
#include "reportlist/column_model.h"

class ReportList;

// Chooses which columns of a list are shown, in which order and how wide. The
// dialog edits its own copy of the list's layout; only OK hands the copy to
// the list, so Cancel leaves the list exactly as it was.
class ColumnSettingsDialog : public StandardDialog {
public:
    // The copy starts as the layout the list's control shows now.
    explicit ColumnSettingsDialog(ReportList& list);

    // Takes the layout the list's control shows now, runs the dialog over
    // `owner` and on OK pushes the copy into the control. True on OK.
    bool run(HWND owner);

    INT_PTR onCommand(int notification, WPARAM wParam, LPARAM lParam) override;
    INT_PTR onInitDialog() override;
    INT_PTR onNotify(WPARAM wParam, LPARAM lParam) override;
    // Reading back is the commit; nothing is written into the controls.
    void transferData(bool toControls) override;

    // The copy as the list's control shows the columns now; a column the
    // control cannot tell about keeps the list's stored entry.
    void takeLayout();
    // One row per column whose title can be read, in display order; checked
    // when the column is shown. A hidden column gets its default width back
    // in the copy, so showing it again makes it usable.
    void fillList();
    // Every column at its id's place and default width, then the rows again.
    void restoreDefaults();
    // Rows to the copy: position = row, unchecked hides, a shown column
    // without a width gets 100.
    void commit();
    void moveSelectedRows(bool up);
    void checkSelectedRows(bool check);
    void onWidthEdited();
    void onRowChanged(int row, bool becameSelected);
    // Exchanges everything two rows hold: text, column, check and selection.
    void exchangeRows(int a, int b);
    HWND rowList() const;

    ReportList& list;
    ColumnLayout layout;  // the working copy
    // On while the dialog itself writes the width field.
    bool writingWidth = false;
};

// Runs dialog 1096 for the list's columns, owned by `owner`. OK pushes the new
// layout into the list's control (so every report written afterwards follows
// it) and returns true; Cancel changes nothing. The list's control gets the
// focus back either way.
bool runColumnSettings(HWND owner, ReportList& list);
