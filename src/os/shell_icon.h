#pragma once

// Index of the small icon the shell shows for a file of this name, in the
// system image list; the file itself is not opened. 0 where there is no
// shell.
int shellIconIndex(const char* path);
