#pragma once

#include "app/dialog_base_win32.h"

// The About box: the program's line, its web address as a link, and the
// translator's name (a link too when the language file gives a web or mail
// address). Only OK ends it.
class AboutDialog : public DialogBase {
public:
    static constexpr size_t kFirstTextSize = 255;
    static constexpr size_t kLinkTextSize = 257;

    AboutDialog();
    ~AboutDialog() override;

    INT_PTR dialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    char firstText[kFirstTextSize] = "";
    char linkText[kLinkTextSize] = "";
    HFONT linkFont = nullptr;

private:
    // The translator's address when the language file gives one that may be
    // opened; empty otherwise.
    const char* translatorLink() const;
    // 1004, or 1006 when the translator has a link, under the point; 0
    // otherwise.
    int linkAt(LPARAM point) const;
};

// Fills the About box from the stored texts and runs it over `parent`.
void showAboutDialog(HWND parent);
