#pragma once

// Compares two ANSI texts character by character with ASCII letters taken
// without regard to case; a double-byte character compares as its two bytes.
// Returns a negative number, 0 or a positive number, as strcmp does.
int compareNoCase(const char* a, const char* b);
