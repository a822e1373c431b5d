#pragma once

#include <cstdint>

// Told about every source, folder or file a load run had to leave out, so
// that a caller can say so (the command line lists them and ends with its own
// exit code). The window ignores them, as a load leaves such files out.
class LoadProblems {
public:
    virtual ~LoadProblems() = default;
    // `path` does not exist or could not be opened or read to its end;
    // `errorCode` is the platform's error code, 0 when none is known.
    virtual void onLeftOut(const char* path, uint32_t errorCode) = 0;
};
