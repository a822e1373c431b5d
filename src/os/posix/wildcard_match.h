#pragma once

// Whether a file name matches a Windows-style name pattern: '*' stands for
// any run of characters, '?' for one, and a pattern ending in ".*" also
// matches the name without that extension, so "*.*" takes names with no dot
// too. Letters match with case, as names do on this file system.
bool wildcardMatch(const char* pattern, const char* name);
