#pragma once

// Position of the first occurrence of `pattern` in `text`, byte for byte, or
// -1. An empty pattern is found at 0; a pattern longer than the text nowhere.
int findSubstring(const char* text, const char* pattern);

// The same with ASCII letters compared without regard to case. Text is taken
// as ANSI: a match starts only at a whole character, a double-byte character
// matches only itself, and no second byte is ever folded or taken for a
// character of its own.
int findSubstringNoCase(const char* text, const char* pattern);
