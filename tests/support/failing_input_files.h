#pragma once

#include <cstdint>
#include <string>

#include "os/input_file.h"
#include "os/system_error.h"

// Reads files as the platform does, except that every read of the file named
// `path` from read number `failAtRead` on (counting from 1) fails with
// `errorCode`, as a bad disk fails part-way through a file.
class FailingInputFiles : public InputFileSource {
public:
    bool open(InputFile& file, const char* opened) override {
        current = opened;
        reads = 0;
        return file.open(opened);
    }
    bool readBlock(InputFile& file, uint32_t capacity, const uint8_t*& data,
                   uint32_t& length) override {
        if (current == path && ++reads >= failAtRead) {
            length = 0;
            setLastErrorCode(errorCode);
            return false;
        }
        return file.readBlock(capacity, data, length);
    }

    std::string path;
    int failAtRead = 1;
    uint32_t errorCode = 5;

private:
    std::string current;
    int reads = 0;
};
