#pragma once

#include <cstdint>
#include <memory>

#include "os/file_status.h"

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
    // The times and size of the open file, read through it, which spares a
    // second open by path. False when they cannot be read; the caller then
    // asks by path.
    bool openedStatus(FileStatus& status) const;
    // The next block of at most `capacity` bytes, in memory the file owns and
    // keeps until the next call; `length` is 0 at the end of the file.
    // Returns false when reading fails. On Windows every block is one read of
    // the file; elsewhere blocks are cut from larger reads, which saves a
    // system call per block.
    bool readBlock(uint32_t capacity, const uint8_t*& data, uint32_t& length);
    void close();
    bool isOpen() const { return handle != kClosed; }

private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle = kClosed;
    uint64_t openedSize = 0;  // natively, the size taken when the file was opened
    FileStatus opened = {};   // natively, the times and size then
    std::unique_ptr<uint8_t[]> chunk;
    uint32_t chunkCapacity = 0;  // natively kept from file to file
    uint32_t chunkSize = 0;
    uint32_t chunkStart = 0;
    uint32_t chunkEnd = 0;
};

// How the hashing engine opens and reads its files: the platform's files as
// they are, or in tests a stand-in whose reads fail part-way, as a bad disk's
// do. On a failure the calling thread's last error code says why. A load run
// calls it from two threads at once, each with files of its own.
class InputFileSource {
public:
    virtual ~InputFileSource() = default;
    virtual bool open(InputFile& file, const char* path) { return file.open(path); }
    virtual bool readBlock(InputFile& file, uint32_t capacity, const uint8_t*& data,
                           uint32_t& length) {
        return file.readBlock(capacity, data, length);
    }
};

// The platform's files, read as they are.
InputFileSource& platformInputFiles();
