#pragma once

// Hands a path to the main window of a program instance already running for
// this user, which then lists it. Returns true when such a window took it;
// false when there is none (and always where the platform has no windows).
bool handOffToRunningInstance(const char* path);

// The registry key older versions kept settings under; the program no longer
// writes it and only deletes it on request. Does nothing where there is no
// registry. The outcome is not reported.
void deleteLegacyRegistryKey();
