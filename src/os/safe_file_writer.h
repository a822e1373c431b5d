#pragma once

#include <cstddef>
#include <string>

#include "os/file_handle.h"

// Writes a file so that a failure never costs the file that was there. A
// regular file, or a name not yet taken, is written to a temporary file in the
// same folder, which takes the target's place only when every write, the
// flush and the close succeeded; on any failure the temporary file goes and
// the target stays as it was. Natively a target that cannot be replaced (a
// terminal, a pipe, /dev/null) is written directly, and "-" names standard
// output. Failures leave the reason in the last error code (lastErrorCode).
class SafeFileWriter {
public:
    SafeFileWriter() = default;
    // Discards what was written unless it was committed.
    virtual ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Starts the new contents of `path`. False, with nothing changed on disk,
    // when they cannot be written there (a missing folder, no right, a folder
    // of that name).
    bool open(const char* path);
    // Adds bytes, gathered into writes of up to bufferSize bytes. False when
    // the file did not take what was written so far; commit then fails too,
    // so a failed write can never pass for a complete file.
    bool write(const char* data, size_t size);
    // Flushes and closes the file and puts it in the target's place. False
    // when any write or step failed: then the target is as it was before.
    bool commit();
    // Gives up what was written: the temporary file is removed and the target
    // stays as it was. The last error code is kept for the caller's message.
    void discard();

    // Whether `path` names standard output rather than a file ("-" natively).
    static bool namesStandardOutput(const char* path);

protected:
    // Writes every byte or fails with the last error code set: the one place
    // that touches the disk, which a test replaces to make a write fail.
    virtual bool writeBytes(FileHandle file, const char* data, size_t size);

    // A report writes a line or a row at a time: gathered, a report of many
    // files costs a few system calls instead of one a row. 0 hands every
    // write straight to writeBytes.
    size_t bufferSize = 64 * 1024;

private:
    // Writes what was gathered; false, and the writer failed, when the file
    // did not take it.
    bool writePending();

    FileHandle file = INVALID_FILE_HANDLE;
    std::string target;
    std::string temporary;  // empty when the target is written directly
    bool ownsFile = true;   // false for standard output, which stays open
    bool failed = false;
    std::string pending;
};
