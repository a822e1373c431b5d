#pragma once

// Hands a path to the main window of a program instance already running for
// this user, which then lists it. Returns true when such a window took it;
// false when there is none, when the full path of `path` is empty or longer
// than 259 characters (it is never cut), and always where the platform has no
// windows.
bool handOffToRunningInstance(const char* path);
