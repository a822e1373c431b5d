#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include "os/file_status.h"

// What to ask statx for: the times and the size a FileStatus holds, and the
// type, which opening a file checks.
constexpr unsigned kStatusMask = STATX_TYPE | STATX_BTIME | STATX_MTIME | STATX_SIZE;

// The times and size of a statx answer as Windows would give them.
FileStatus statusFromStatx(const struct statx& info);
