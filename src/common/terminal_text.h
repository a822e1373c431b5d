#pragma once

#include <string>

// `text` made harmless for a terminal: every control character (below 0x20,
// DEL, and the C1 controls U+0080..U+009F in UTF-8) becomes '?', so a file
// name cannot move the cursor, retitle or clear the terminal. Every other
// byte stays, so names in any encoding remain readable. For what goes to a
// terminal only; reports keep the real bytes.
std::string terminalSafeText(const char* text);
