#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Builds small in-memory dialog templates, so the dialog tests need no
// resources of their own.
class DialogTemplate {
public:
    DialogTemplate(const std::string& captionUtf8, short width, short height);
    // `classAtom` is one of the predefined classes: 0x80 button, 0x82 static.
    void addControl(WORD id, WORD classAtom, DWORD style, short x, short y, short width,
                    short height, const std::string& textUtf8);
    // A hidden dialog with a procedure that handles nothing.
    HWND create();

private:
    void addText(const std::string& utf8);
    void alignToDword();

    std::vector<WORD> words;
    size_t controlCount = 0;
};
