/*
 * Gathers written bytes in pending and hands them to writeBytes once bufferSize would be passed;
 * the first failed write sets failed, after which write and writePending return false, so commit
 * cannot succeed.
 */
#include "os/safe_file_writer.h"

#include "os/system_error.h"

bool SafeFileWriter::write(const char* data, size_t size) {
    if (file == INVALID_FILE_HANDLE) {
        setLastErrorCode(badHandleError());
        return false;
    }
    if (failed) {
        return false;
    }
    if (bufferSize > 0) {
        if (pending.size() + size <= bufferSize) {
            pending.append(data, size);
            return true;
        }
        if (!writePending()) {
            return false;
        }
        // Flushing 60000 pending bytes for a 10000-byte write then buffers those 10000; a write of
        // bufferSize or more goes straight out.
        if (size < bufferSize) {
            pending.append(data, size);
            return true;
        }
    }
    if (!writeBytes(file, data, size)) {
        failed = true;
        return false;
    }
    return true;
}

bool SafeFileWriter::writePending() {
    if (!failed && !pending.empty() && !writeBytes(file, pending.data(), pending.size())) {
        failed = true;
    }
    pending.clear();
    return !failed;
}
