#pragma once

#include "hashing/file_item.h"
#include "os/file_status.h"

// Fills the times and the size of a hashed record from its file, and, when
// asked, its file and product version. A file that cannot be opened again
// keeps zero times (shown as "N / A") and size 0. `known`, when given, holds
// the times and size the hashing pass's open found, which are taken instead
// of asking again.
void fillFileInfo(FileItem& item, bool extractVersion, const FileStatus* known = nullptr);
