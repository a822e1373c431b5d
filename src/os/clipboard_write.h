#pragma once

#include <cstdint>

// Placing text on the system clipboard. On Windows both take a clipboard the
// caller has opened (OpenClipboard), empty it first and close it in every
// case, so the caller never closes it itself. Natively there is no clipboard:
// both fail.

// Places a copy of `text`, terminator included, as CF_TEXT. True when the data
// was placed; a null text only empties the clipboard and gives whether that
// worked.
bool putClipboardText(const char* text);

// Places the whole content of a file, followed by a terminator, as CF_TEXT.
// Returns 0, or the system error code of the step that failed (open, size,
// allocation, read, placing the data); the file is always closed again.
uint32_t putFileOnClipboard(const char* path);
