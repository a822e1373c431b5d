/*
 * Converts in two steps, from UTF-8 to UTF-16 and then from UTF-16 to the ANSI code page. Each
 * step first calls the API with no buffer to learn the length, then again to fill a buffer of
 * exactly that length.
 */
#include <windows.h>

#include "support/ansi_from_utf8.h"

std::string ansiFromUtf8(const std::string& utf8) {
    // A zero input length is reported as failure by the conversion call, so empty text is returned
    // before reaching it.
    if (utf8.empty()) {
        return utf8;
    }
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                        wideLength);
    // Passing wideLength rather than -1 converts no terminator, so the string holds only the
    // characters.
    const int length =
        WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, &ansi[0], length, nullptr, nullptr);
    return ansi;
}
