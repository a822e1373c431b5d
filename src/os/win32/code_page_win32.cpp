/*
 * Answers questions about the process's ANSI code page: whether a byte starts a double-byte
 * character, whether narrow text is UTF-8, and a name for the encoding. The name comes from a
 * short table of known pages, or else from the page number.
 */
#include "os/code_page.h"

#include <cstdio>

#include <windows.h>

bool isAnsiLeadByte(unsigned char byte) {
    return IsDBCSLeadByte(byte) != FALSE;
}

bool narrowTextIsUtf8() {
    return GetACP() == CP_UTF8;
}

const char* narrowTextEncodingName() {
    struct KnownCodePage {
        UINT codePage;
        const char* name;
    };
    static const KnownCodePage kNames[] = {
        {874, "windows-874"}, {932, "Shift_JIS"}, {936, "GBK"},     {949, "EUC-KR"},
        {950, "Big5"},        {1361, "Johab"},    {65001, "UTF-8"}, {28591, "ISO-8859-1"},
    };
    const UINT codePage = GetACP();
    for (const KnownCodePage& known : kNames) {
        if (known.codePage == codePage) {
            return known.name;
        }
    }
    // The Windows code pages 1250 to 1258 are registered under their number.
    static char name[24];
    // Code page 1252, for one, yields "windows-1252". The returned pointer is to this static
    // buffer, which is shared by all callers.
    std::snprintf(name, sizeof name, "windows-%u", codePage);
    return name;
}
