#pragma once

#include <cstddef>

// The path of a file kept beside the program and named after it: everything
// from the last dot of the program's own file name on is replaced by `suffix`
// (".cfg", "_lng.ini"); a name without a dot gets the suffix appended. Only
// the file name is looked at, so a dot in a folder name never cuts the path.
// The platform's separators count ('\' and '/' on Windows, only '/'
// natively, where '\' belongs to names). Returns false, with `out` empty, when the
// result does not fit in `outSize` bytes.
bool siblingPath(const char* modulePath, const char* suffix, char* out, size_t outSize);
