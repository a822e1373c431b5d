#pragma once

#include <cstdint>

// An open file as the platform layer hands it out: a Windows HANDLE or a
// POSIX descriptor, kept in an integer so that portable code can hold one
// without the platform's headers. Both platforms use -1 for "none"
// (INVALID_HANDLE_VALUE on Windows).
typedef intptr_t FileHandle;
constexpr FileHandle INVALID_FILE_HANDLE = -1;
