/*
 * Lays out a dialog template as 16-bit words in a vector. The constructor writes the header and
 * caption, and addControl appends one aligned control record and counts it. create patches the
 * count into the header before handing the words to CreateDialogIndirectParamA. Texts are
 * converted from UTF-8 to UTF-16 and end with a zero word.
 */
#include "dialog_template_win32.h"

namespace {

INT_PTR CALLBACK handlesNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Low word first, matching the little-endian DWORD fields of the template.
void pushDword(std::vector<WORD>& words, DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

}  // namespace

DialogTemplate::DialogTemplate(const std::string& captionUtf8, short width, short height) {
    pushDword(words, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    pushDword(words, 0);
    // The count is words[4], after style and extended style take two words each.
    words.push_back(0);  // control count, set by create
    words.push_back(0);
    words.push_back(0);
    words.push_back(static_cast<WORD>(width));
    words.push_back(static_cast<WORD>(height));
    words.push_back(0);  // no menu
    words.push_back(0);  // the standard dialog class
    addText(captionUtf8);
}

void DialogTemplate::addControl(WORD id, WORD classAtom, DWORD style, short x, short y, short width,
                                short height, const std::string& textUtf8) {
    alignToDword();
    pushDword(words, WS_CHILD | WS_VISIBLE | style);
    pushDword(words, 0);
    words.push_back(static_cast<WORD>(x));
    words.push_back(static_cast<WORD>(y));
    words.push_back(static_cast<WORD>(width));
    words.push_back(static_cast<WORD>(height));
    words.push_back(id);
    // 0xFFFF says the next word is a predefined class atom rather than a class name.
    words.push_back(0xFFFF);
    words.push_back(classAtom);
    addText(textUtf8);
    words.push_back(0);  // no creation data
    ++controlCount;
}

HWND DialogTemplate::create() {
    // Must run after the last addControl; until then the header holds the zero written by the
    // constructor.
    words[4] = static_cast<WORD>(controlCount);
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                      reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr,
                                      handlesNothing, 0);
}

void DialogTemplate::addText(const std::string& utf8) {
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                            length);
    }
    for (wchar_t c : wide) {
        words.push_back(static_cast<WORD>(c));
    }
    words.push_back(0);
}

void DialogTemplate::alignToDword() {
    // Each control record must begin on a DWORD boundary, which an even number of words from the
    // template start gives.
    if (words.size() % 2 != 0) {
        words.push_back(0);
    }
}
