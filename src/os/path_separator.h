#pragma once

// The separator a walk puts between a folder and an entry name: '\' on
// Windows, '/' elsewhere.
char folderSeparator();

// Whether a byte separates a path's folders: '\' and '/' on Windows; natively
// only '/', where '\' is an ordinary name character. Callers in a double-byte
// code page test only single-byte characters.
bool isPathSeparator(char c);
