#pragma once

#include <cstddef>

// The process-status functions report system modules with kernel-style paths
// (\??\C:\..., \SystemRoot\..., \Device\...). This turns them into ordinary
// drive paths, given the Windows folder (for example C:\Windows):
//   1. a path whose second character is ':' is kept;
//   2. else a ':' from the third character on starts the path one character
//      before it (\??\D:\y.dll gives D:\y.dll);
//   3. else the text after the first "\systemroot" (any case) follows the
//      Windows folder;
//   4. else a path starting with '\' follows the Windows folder's drive;
//   5. else the path is kept.
// `out` has `size` bytes. A result that does not fit is never cut, since a
// cut path names another file: `out` is then empty and the result false.
bool normalizeModulePathWith(const char* in, const char* windowsFolder, char* out, size_t size);
