#pragma once

// The long form of a module path (short 8.3 names spelt out), for adding a
// module's file to the list. The long form is taken only when the system
// delivers it whole in 259 characters; otherwise (a folder that cannot be
// listed, a file that was replaced, a longer result) the path stays as it
// is. `out` has 260 bytes and may be `path` itself. False, with `out` empty,
// when `path` itself is longer than 259 characters: it is never cut.
bool longModulePath(const char* path, char* out);
