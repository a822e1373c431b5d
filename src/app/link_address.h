#pragma once

// Whether an address that came from outside the program (a language file) may
// be handed to the shell: only web and mail addresses, never a program or a
// share (http://, https:// or mailto:, in any case).
bool isSafeLinkAddress(const char* address);
