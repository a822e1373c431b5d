#pragma once

#include "hashing/file_item.h"

// Fills the times and the size of a hashed record from its file, and, when
// asked, its file and product version. A file that cannot be opened again
// keeps zero times (shown as "N / A") and size 0.
void fillFileInfo(FileItem& item, bool extractVersion);
