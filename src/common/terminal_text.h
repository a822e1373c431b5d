#pragma once

#include <string>

// `text` made safe to write to a terminal: every control character (C0, DEL
// and C1, so also the start of every escape sequence) becomes '?', as does a
// byte that is no whole character of the narrow encoding. Printable
// characters, multibyte ones included, pass unchanged. For what a terminal
// shows only: reports keep the real bytes.
std::string terminalSafeText(const char* text);
