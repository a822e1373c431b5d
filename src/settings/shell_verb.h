#pragma once

#include <cstddef>

// One Explorer verb: the file class it is attached to (`*` for every file,
// `Directory` for folders), its key name and the command Explorer runs.
struct ShellVerb {
    char className[260];
    char verbName[260];
    char command[1024];
};

// The verb's key name below a class's `shell` key.
extern const char kShellVerbName[];

// The command that starts the program at `programPath` with `/file` and the
// clicked path: "<programPath>" /file "%1". `out` has `size` bytes; false,
// with `out` empty, when the command does not fit (a cut one would run
// something else).
bool formatVerbCommand(const char* programPath, char* out, size_t size);

// Fills `verb` for `className` with the program's verb name and `command`.
// False, with the record's fields empty, when a text does not fit its field.
bool makeShellVerb(const char* className, const char* command, ShellVerb& verb);

// Registry key paths below Software\Classes: the verb key
// (<class>\shell\<verb>) and the command key below it. Each is false, with
// `out` empty, when it does not fit in `size` bytes.
bool verbKeyPath(const ShellVerb& verb, char* out, size_t size);
bool commandKeyPath(const ShellVerb& verb, char* out, size_t size);
