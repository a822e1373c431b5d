#pragma once

// Whether a byte starts a double-byte character in the ANSI code page (on a
// Traditional Chinese Windows, code page 950, whose second bytes include '\'
// and the ASCII letters). Always false where text is UTF-8, since an ASCII
// byte never occurs inside a UTF-8 multibyte character.
bool isAnsiLeadByte(unsigned char byte);
