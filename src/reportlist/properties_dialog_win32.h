#pragma once

#include <windows.h>

#include "app/standard_dialog_win32.h"

class ReportItem;
class ReportList;

// Every column of one item at once: a label and a read-only, scrollable text
// box per column of the list (hidden columns included), made at run time from
// the two hidden templates of dialog 105. The dialog grows to fit the rows.
class PropertiesDialog : public StandardDialog {
public:
    PropertiesDialog(ReportList& list, ReportItem& item);

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    INT_PTR onInitDialog() override;

    // Makes the rows, sizes the dialog to them and moves OK below them.
    void buildRows();

    ReportList& list;
    ReportItem& item;
    int rowHeightFactor = 1;
    int rowGap = 4;
};

// Shows the properties of `item` of `list` modally over `owner`.
void runProperties(HWND owner, ReportList& list, ReportItem& item);

// With exactly one row of the list selected, shows its item's properties and
// gives the focus back to the list's control; returns whether it did. With no
// row or several rows selected nothing is shown.
bool showProperties(HWND owner, ReportList& list);
