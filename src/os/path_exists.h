#pragma once

// Whether a file or folder of this name exists (the question is only whether
// the name is taken, not what kind of entry it is).
bool pathExists(const char* path);
