#pragma once

#include <cstdint>

// A file opened for one sequential read pass. Other programs may go on
// reading, writing and deleting it meanwhile, as they can on Windows with
// full sharing. Only regular files open: a device, FIFO or socket would block
// or never end, so it counts as a file that cannot be opened.
class InputFile {
public:
    InputFile() = default;
    ~InputFile() { close(); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool open(const char* path);
    // Size in bytes as the file system reports it when asked.
    uint64_t size() const;
    // Reads up to `capacity` bytes; `bytesRead` is 0 at the end of the file.
    // Returns false when the read itself fails.
    bool read(void* buffer, uint32_t capacity, uint32_t& bytesRead);
    void close();
    bool isOpen() const { return handle != kClosed; }

private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle = kClosed;
};
