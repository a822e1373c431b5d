#pragma once

#include <cstddef>

// The program part of a browser's open command as the registry holds it
// (`"C:\Program Files\Web\web.exe" -osint -url "%1"` or
// `C:\Web\web.exe %1`): the text between a leading double quote and the next
// one, else the text up to the first space after the last backslash. False
// for an empty value, a missing closing quote, an unquoted value without a
// backslash, or a program that does not fit in `size` - 1 bytes. Whether the
// program exists is not asked here.
bool browserProgramFromCommand(const char* command, char* out, size_t size);

// browserProgramFromCommand, then the program must name an existing file or
// folder; `out` receives it cut to `size` - 1 bytes.
bool browserPathFromCommand(const char* command, char* out, size_t size);
