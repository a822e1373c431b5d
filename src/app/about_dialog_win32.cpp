/*
 * Runs the About box: showAboutDialog fills firstText and linkText before runModal, and
 * WM_INITDIALOG copies them into the controls, hides the translator controls when the language
 * file names no translator, and gives the link controls a font created once and kept in linkFont.
 * The two links then behave as links through three messages that all go through translatorLink and
 * linkAt: WM_CTLCOLORSTATIC colours their text, WM_MOUSEMOVE shows the hand cursor over them, and
 * WM_LBUTTONUP opens their address. Pressing OK ends the dialog and frees the font; the destructor
 * frees it if that has not happened.
 */
#include "app/about_dialog_win32.h"

#include <windowsx.h>

#include "app/link_address.h"
#include "app/open_url_win32.h"
#include "app/unscramble_text.h"
#include "app/window_helpers_win32.h"
#include "lang/language_file.h"
#include "resource_ids.h"

namespace {

// Text colour of the two link controls, set in WM_CTLCOLORSTATIC.
constexpr COLORREF kLinkColour = RGB(0, 0, 192);

}  // namespace

AboutDialog::AboutDialog() : DialogBase(IDD_ABOUT) {}

// The OK branch deletes the font and sets linkFont to null, so this check keeps the font from
// being deleted twice.
AboutDialog::~AboutDialog() {
    if (linkFont != nullptr) {
        DeleteObject(linkFont);
    }
}

const char* AboutDialog::translatorLink() const {
    const char* address = languageFile().translatorUrl();
    // A language file is outside input: a share or a program named there is
    // never run.
    return isSafeLinkAddress(address) ? address : "";
}

// `point` is the mouse message's lParam, in the dialog's client coordinates, as
// ChildWindowFromPoint expects. Over the dialog but not over a child, ChildWindowFromPoint returns
// the dialog itself, which matches neither id and gives 0.
int AboutDialog::linkAt(LPARAM point) const {
    POINT at = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    HWND child = ChildWindowFromPoint(window, at);
    if (child == nullptr) {
        return 0;
    }
    if (child == GetDlgItem(window, IDC_ABOUT_LINK)) {
        return IDC_ABOUT_LINK;
    }
    // The translator control counts as a link only when translatorLink gives a non-empty address,
    // so a plain name gets no hand cursor and no click.
    if (child == GetDlgItem(window, IDC_ABOUT_TRANSLATOR) && translatorLink()[0] != '\0') {
        return IDC_ABOUT_TRANSLATOR;
    }
    return 0;
}

INT_PTR AboutDialog::dialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const char* name = languageFile().translatorName();
            // With no translator name, both the label and the value are hidden rather than left
            // showing an empty entry.
            if (name[0] == '\0') {
                ShowWindow(GetDlgItem(window, IDC_ABOUT_TRANSLATOR_LABEL), SW_HIDE);
                ShowWindow(GetDlgItem(window, IDC_ABOUT_TRANSLATOR), SW_HIDE);
            } else {
                SetDlgItemTextA(window, IDC_ABOUT_TRANSLATOR, name);
            }
            SetWindowTextA(window, "Crumblewick");
            SetDlgItemTextA(window, IDC_ABOUT_FIRST_TEXT, firstText);
            SetDlgItemTextA(window, IDC_ABOUT_LINK, linkText);
            // The font is created only once per AboutDialog object and reused if WM_INITDIALOG
            // comes again.
            if (linkFont == nullptr) {
                linkFont = createLinkFont("MS Sans Serif", 10, true);
            }
            SendDlgItemMessageA(window, IDC_ABOUT_LINK, WM_SETFONT,
                                reinterpret_cast<WPARAM>(linkFont), FALSE);
            // The translator text takes the link font only when it is a link; otherwise it keeps
            // the dialog's own font.
            if (translatorLink()[0] != '\0') {
                SendDlgItemMessageA(window, IDC_ABOUT_TRANSLATOR, WM_SETFONT,
                                    reinterpret_cast<WPARAM>(linkFont), FALSE);
            }
            centerOnScreen(window);
            return 0;
        }
        // Only the link controls get their own colours: transparent background, kLinkColour text
        // and the button-face brush as returned background. Returning 0 for every other static
        // leaves them with the default colours.
        case WM_CTLCOLORSTATIC: {
            HWND control = reinterpret_cast<HWND>(lParam);
            const bool link = control == GetDlgItem(window, IDC_ABOUT_LINK) ||
                              (control == GetDlgItem(window, IDC_ABOUT_TRANSLATOR) &&
                               translatorLink()[0] != '\0');
            if (!link) {
                return 0;
            }
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, kLinkColour);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_MOUSEMOVE:
            if (linkAt(lParam) == 0) {
                return 0;
            }
            SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDCUR_HAND)));
            return 1;
        // The web link opens linkText itself. The translator link opens only the address that
        // translatorLink has already checked.
        case WM_LBUTTONUP: {
            const int link = linkAt(lParam);
            if (link == IDC_ABOUT_LINK) {
                openUrl(window, linkText);
            } else if (link == IDC_ABOUT_TRANSLATOR) {
                openUrl(window, translatorLink());
            } else {
                return 0;
            }
            return 1;
        }
        case WM_COMMAND:
            // Only an OK click ends the dialog. The font is deleted and nulled just after
            // EndDialog, so the destructor finds nothing left to free.
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
                EndDialog(window, IDOK);
                if (linkFont != nullptr) {
                    DeleteObject(linkFont);
                    linkFont = nullptr;
                }
                return 1;
            }
            return 0;
    }
    return 0;
}

// Both texts are stored scrambled and are unscrambled into the dialog's fixed buffers, bounded by
// their sizes, before runModal, because WM_INITDIALOG reads them.
void showAboutDialog(HWND parent) {
    AboutDialog about;
    unscrambleText(SCRAMBLED_ABOUT_TEXT, about.firstText, sizeof about.firstText);
    unscrambleText(SCRAMBLED_ABOUT_LINK, about.linkText, sizeof about.linkText);
    about.runModal(IDD_ABOUT, parent);
}
