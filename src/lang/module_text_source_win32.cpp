/*
 * Reads the texts from the module's own resources for a LanguageFileWriter. Menu and dialog
 * resource ids are enumerated and sorted in ascending order. Each menu is loaded and walked level
 * by level. Each dialog is created hidden so that its caption and every descendant control's text
 * can be read from live windows, and it is destroyed afterwards. Strings come from LoadStringA.
 */
#include "lang/module_text_source_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "lang/language_file.h"
#include "lang/menu_item_win32.h"

namespace {

BOOL CALLBACK collectId(HMODULE, LPCSTR, LPSTR name, LONG_PTR context) {
    // Named resources have no number to make a section name from.
    if (IS_INTRESOURCE(name)) {
        // The numeric id sits in the name pointer itself, which IS_INTRESOURCE has just confirmed.
        reinterpret_cast<std::vector<uint32_t>*>(context)->push_back(
            static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

std::vector<uint32_t> resourceIds(HMODULE module, LPCSTR type) {
    std::vector<uint32_t> ids;
    EnumResourceNamesA(module, type, collectId, reinterpret_cast<LONG_PTR>(&ids));
    // Enumeration order is not relied on; sorting gives the same ascending order the built-in
    // source uses.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A level is walked by position. An unreadable item is skipped, but the position still advances,
// so positions match the real menu.
void writeMenuLevel(LanguageFileWriter& writer, HMENU menu, bool topLevel) {
    const int itemCount = GetMenuItemCount(menu);
    for (int position = 0; position < itemCount; ++position) {
        MenuItemText item;
        if (!readMenuItem(menu, position, item)) {
            continue;
        }
        // Each item is written before its submenu is walked, which is the depth-first order that
        // popup keys are numbered in.
        writer.writeMenuItem(topLevel, position, item.submenu != nullptr, item.id, item.text);
        if (item.submenu != nullptr) {
            writeMenuLevel(writer, item.submenu, false);
        }
    }
}

// Returning FALSE for every message leaves all handling to the system; the dialog exists only to
// be read.
INT_PTR CALLBACK handleNothing(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

BOOL CALLBACK writeControl(HWND control, LPARAM context) {
    char text[LanguageFile::kValueSize];
    char className[256];
    // Failure or an empty text both leave `text` empty, which writeDialogControl ignores.
    if (GetWindowTextA(control, text, sizeof text) <= 0) {
        text[0] = '\0';
    }
    if (GetClassNameA(control, className, sizeof className) <= 0) {
        className[0] = '\0';
    }
    reinterpret_cast<LanguageFileWriter*>(context)->writeDialogControl(GetDlgCtrlID(control),
                                                                       className, text);
    return TRUE;
}

// The template is copied with its visible style cleared, so that even a
// template marked visible is created hidden.
HWND createHiddenDialog(HMODULE module, uint32_t id) {
    // Resource type 5 is RT_DIALOG, as 4 is RT_MENU in writeMenus.
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const void* resource = loaded != nullptr ? LockResource(loaded) : nullptr;
    const DWORD size = found != nullptr ? SizeofResource(module, found) : 0;
    // Anything shorter than the 18-byte fixed header of a DLGTEMPLATE cannot be a template.
    if (resource == nullptr || size < 18) {
        return nullptr;
    }
    // A DWORD vector gives the copy the DWORD alignment a dialog template needs, and size / 4 + 1
    // always has room for every byte.
    std::vector<DWORD> copy(size / 4 + 1);
    std::memcpy(copy.data(), resource, size);
    const WORD* words = reinterpret_cast<const WORD*>(copy.data());
    // An extended template starts with version 1 and signature 0xFFFF and
    // keeps its style after the help id and the extended style.
    const bool extended = words[0] == 1 && words[1] == 0xFFFF;
    // In an extended template the first three DWORDs hold version and signature, help id and
    // extended style, so the style is copy[3]. In a classic template the style is the first DWORD.
    DWORD* style = extended ? &copy[3] : &copy[0];
    *style &= ~static_cast<DWORD>(WS_VISIBLE);
    return CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()),
                                      nullptr, handleNothing, 0);
}

}  // namespace

void ModuleTextSource::writeMenus(LanguageFileWriter& writer) {
    for (uint32_t id : resourceIds(module, MAKEINTRESOURCEA(4))) {
        HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(id));
        if (menu == nullptr) {
            continue;
        }
        writer.beginMenu(id);
        writeMenuLevel(writer, menu, true);
        DestroyMenu(menu);
    }
}

void ModuleTextSource::writeDialogs(LanguageFileWriter& writer) {
    // Templates may hold list views and other common controls, whose classes
    // must be registered before the dialog can be created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    // The common control classes must be registered before CreateDialogIndirectParamA runs.
    InitCommonControlsEx(&controls);
    for (uint32_t id : resourceIds(module, MAKEINTRESOURCEA(5))) {
        // Skipped dialogs are never created at all.
        if (!writer.beginDialog(id)) {
            continue;
        }
        HWND dialog = createHiddenDialog(module, id);
        if (dialog == nullptr) {
            continue;
        }
        char caption[LanguageFile::kValueSize];
        if (GetWindowTextA(dialog, caption, sizeof caption) <= 0) {
            caption[0] = '\0';
        }
        writer.writeDialogCaption(caption);
        EnumChildWindows(dialog, writeControl, reinterpret_cast<LPARAM>(&writer));
        // The window is destroyed only after its descendants have been enumerated.
        DestroyWindow(dialog);
    }
}

size_t ModuleTextSource::loadString(uint32_t id, char* out, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The returned length does not count the terminator, and it is 0 when the string table has no
    // text for `id`.
    const int length = LoadStringA(module, id, out, static_cast<int>(size));
    if (length <= 0) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(length);
}
