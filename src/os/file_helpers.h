#pragma once

#include "os/file_handle.h"

// Small file operations shared by the report writers and the copy commands.
// A failure returns INVALID_FILE_HANDLE or false and leaves the reason in the
// calling thread's last error code (lastErrorCode) for showError to report.

// Opens an existing file for reading; others may go on reading and writing it.
// Only regular files open (a folder fails as it does on Windows).
FileHandle openForRead(const char* path);

// Creates a file for writing, truncating one that exists; others may read it
// meanwhile but not write it.
FileHandle createForWrite(const char* path);

// Writes the text without its terminator. False when not every byte could be
// written (a full disk, a closed handle).
bool writeText(FileHandle file, const char* text);

// Closes a handle from openForRead or createForWrite; INVALID_FILE_HANDLE is
// ignored. The last error code is kept, so a failure can still be reported
// after the file is closed.
void closeFile(FileHandle file);
