#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The longest path a source may have: 259 characters and the terminator.
constexpr size_t kMaxSourcePath = 259;

// Whether a path that came from outside the program (a drop, the open dialog,
// a module list, a second instance) may be added as a source: not empty, not
// longer than kMaxSourcePath (a cut path names another file) and without the
// wildcards '?' and '*', which no real file name holds but which a name with
// characters outside the code page arrives with; as a source it would be
// walked as a pattern and list other files.
bool isUsableOutsidePath(const char* path);

// The files of the open dialog's multiple-selection result: `buffer` holds
// `size` bytes, a single full path, or the folder followed by the names, each
// zero-terminated, ended by an empty one. A joined path that would not fit
// kMaxSourcePath is left out and counted in `skipped`.
std::vector<std::string> selectedFiles(const char* buffer, size_t size, int& skipped);
