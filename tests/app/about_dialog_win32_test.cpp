/*
 * Tests the About box by running it modally with a script that inspects its controls while it is
 * open and then clicks OK. Each control is probed by sending the dialog procedure a mouse move
 * over its centre and a static-colour request, with the cursor and text colour reset first, so any
 * change is the dialog's own answer. runAbout gathers these into an AboutRun, and the tests
 * compare it with what a link and a plain control must give, with and without a language file that
 * names a translator.
 */
#include "app/about_dialog_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "app/unscramble_text.h"
#include "lang/language_file.h"
#include "resource_ids.h"
#include "support/scripted_dialog_win32.h"
#include "support/temp_dir.h"

namespace {

using ScriptedAbout = Scripted<AboutDialog>;

// What the About box does at one control: the answer to a mouse move over it
// (1 and the hand cursor over a link) and the colours it asks for.
struct ControlLook {
    bool visible = false;
    std::string text;
    INT_PTR mouseMove = -1;
    bool handCursor = false;
    INT_PTR colourBrush = -1;
    COLORREF textColour = 0;
    bool linkFont = false;
};

ControlLook lookAt(ScriptedAbout& d, int id) {
    ControlLook look;
    HWND control = GetDlgItem(d.window, id);
    look.visible = IsWindowVisible(control) != FALSE;
    char text[256] = "";
    GetWindowTextA(control, text, sizeof text);
    look.text = text;
    RECT bounds;
    GetWindowRect(control, &bounds);
    POINT middle = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ScreenToClient(d.window, &middle);
    // The arrow is set before the mouse move, so finding the hand cursor afterwards means the
    // dialog set it.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    look.mouseMove = d.dialogProc(WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    look.handCursor =
        GetCursor() == LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDCUR_HAND));
    HDC dc = CreateCompatibleDC(nullptr);
    // RGB(1, 2, 3) marks an untouched colour: expectPlain requires it unchanged, while expectLink
    // requires the dialog's link colour.
    SetTextColor(dc, RGB(1, 2, 3));
    // A dialog procedure returning 0 for this message leaves the control's colours to the default
    // handling.
    look.colourBrush = d.dialogProc(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(control));
    look.textColour = GetTextColor(dc);
    DeleteDC(dc);
    look.linkFont = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)) == d.linkFont;
    return look;
}

struct AboutRun {
    std::string caption;
    ControlLook first, link, label, translator;
    // The result of a click on the translator's name.
    INT_PTR translatorClick = -1;
    INT_PTR cancel = -1;
    INT_PTR ended = 0;
};

AboutRun runAbout() {
    ScriptedAbout about;
    // The box's texts are filled before it is shown, so the dialog displays them.
    unscrambleText(SCRAMBLED_ABOUT_TEXT, about.firstText, sizeof about.firstText);
    unscrambleText(SCRAMBLED_ABOUT_LINK, about.linkText, sizeof about.linkText);
    AboutRun run;
    about.script = [&](ScriptedAbout& d) {
        char caption[64] = "";
        GetWindowTextA(d.window, caption, sizeof caption);
        run.caption = caption;
        run.first = lookAt(d, IDC_ABOUT_FIRST_TEXT);
        run.link = lookAt(d, IDC_ABOUT_LINK);
        run.label = lookAt(d, IDC_ABOUT_TRANSLATOR_LABEL);
        run.translator = lookAt(d, IDC_ABOUT_TRANSLATOR);
        // The click is only tried on a translator not in the link font, and the plain cases
        // require it to return 0.
        if (!run.translator.linkFont) {
            RECT bounds;
            GetWindowRect(GetDlgItem(d.window, IDC_ABOUT_TRANSLATOR), &bounds);
            POINT middle = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
            ScreenToClient(d.window, &middle);
            run.translatorClick = d.dialogProc(WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
        }
        // Only OK ends the box: Cancel (Escape, the close box) is ignored.
        run.cancel = d.dialogProc(WM_COMMAND, IDCANCEL, 0);
        // Clicking OK ends the modal loop, and runModal's IDOK is kept in `ended`.
        SendDlgItemMessageA(d.window, IDOK, BM_CLICK, 0, 0);
    };
    run.ended = about.runModal(IDD_ABOUT, nullptr);
    return run;
}

void expectLink(const ControlLook& look) {
    EXPECT_EQ(look.mouseMove, 1);
    EXPECT_TRUE(look.handCursor);
    EXPECT_EQ(look.colourBrush, reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(look.textColour, RGB(0, 0, 192));
    EXPECT_TRUE(look.linkFont);
}

void expectPlain(const ControlLook& look) {
    EXPECT_EQ(look.mouseMove, 0);
    EXPECT_FALSE(look.handCursor);
    EXPECT_EQ(look.colourBrush, 0);
    EXPECT_EQ(look.textColour, RGB(1, 2, 3));
}

TEST(AboutDialogTest, WithoutALanguageFileTheTranslatorLineIsHidden) {
    // Cleared first so no translator is known; both translator controls must then be hidden and
    // the name must not act as a link.
    languageFile().clear();
    const AboutRun run = runAbout();
    EXPECT_EQ(run.ended, IDOK);
    EXPECT_EQ(run.caption, "Crumblewick");
    char first[256];
    unscrambleText(SCRAMBLED_ABOUT_TEXT, first, sizeof first);
    EXPECT_EQ(run.first.text, first);
    EXPECT_EQ(run.link.text, "https://crumblewick.app/");
    expectLink(run.link);
    expectPlain(run.first);
    EXPECT_FALSE(run.label.visible);
    EXPECT_FALSE(run.translator.visible);
    expectPlain(run.translator);
    // 0 shows that Cancel did not close the box.
    EXPECT_EQ(run.cancel, 0);
}

struct TranslatorCase {
    const char* url;
    bool link;
};

TEST(AboutDialogTest, TranslatorNameIsALinkOnlyForWebAndMailAddresses) {
    // Web and mail addresses give a link; an empty address, a network path and a local program do
    // not.
    const TranslatorCase cases[] = {
        {"https://example.org/", true},    {"mailto:someone@example.org", true}, {"", false},
        {"\\\\host\\share\\x.exe", false}, {"C:\\Windows\\notepad.exe", false},
    };
    for (const TranslatorCase& test : cases) {
        SCOPED_TRACE(test.url);
        TempDir dir;
        const std::string file = dir.writeFile(
            "about_lng.ini", std::string("[general]\r\nTranslatorName=Someone\r\nTranslatorURL=") +
                                 test.url + "\r\n");
        ASSERT_TRUE(languageFile().load(file.c_str()));
        const AboutRun run = runAbout();
        // Cleared right after each run, so the next case and later tests start without this file.
        languageFile().clear();
        EXPECT_TRUE(run.label.visible);
        EXPECT_TRUE(run.translator.visible);
        EXPECT_EQ(run.translator.text, "Someone");
        if (test.link) {
            expectLink(run.translator);
        } else {
            expectPlain(run.translator);
            // expectPlain does not check the font, so the plain translator is also checked here
            // for not using the link font.
            EXPECT_FALSE(run.translator.linkFont);
            EXPECT_EQ(run.translatorClick, 0);
        }
    }
}

}  // namespace
