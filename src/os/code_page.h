#pragma once

// Whether a byte starts a double-byte character in the ANSI code page (on a
// Traditional Chinese Windows, code page 950, whose second bytes include '\'
// and the ASCII letters). Always false where text is UTF-8, since an ASCII
// byte never occurs inside a UTF-8 multibyte character.
bool isAnsiLeadByte(unsigned char byte);

// Whether narrow text is UTF-8 (always natively; on Windows when the ANSI
// code page is 65001).
bool narrowTextIsUtf8();

// The IANA name of the encoding narrow text is in ("UTF-8", "Big5",
// "windows-1252", ...), for documents that must declare it.
const char* narrowTextEncodingName();
