#pragma once

#include "settings/shell_verb.h"

// The Explorer verbs live below the current user's Software\Classes, so no
// administrator rights are needed. Nothing is cached: every answer is read
// from the registry.

// Whether the verb is there and usable: its command key holds a string
// command. A key left half-made (no command, a value that is not a string,
// is too long for a command or is not terminated) counts as absent, so the
// next registration writes it whole.
bool isVerbRegistered(const ShellVerb& verb);

// Creates the command key (and the keys above it) and sets its default value
// to the command; true if the value was set.
bool registerVerb(const ShellVerb& verb);

// Deletes the command key, then the verb key; true if the verb key is gone.
// The class's `shell` key and the class key are removed as well when that
// leaves them empty, so no empty keys of the program stay behind.
bool unregisterVerb(const ShellVerb& verb);

// Adds the all-files verb when it is absent and removes it otherwise, then
// brings the folder verb into the same state. Returns whether the all-files
// verb is registered afterwards, as the registry says.
bool toggleContextMenu(const ShellVerb& allFiles, const ShellVerb& folders);
