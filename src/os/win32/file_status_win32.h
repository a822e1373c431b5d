#pragma once

#include <windows.h>

#include "os/file_status.h"

// Reads the creation and last-write times and the size through an open
// handle. Fields it cannot read stay zero; false when either read failed.
bool readHandleStatus(HANDLE file, FileStatus& status);
