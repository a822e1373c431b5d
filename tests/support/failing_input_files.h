#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "os/input_file.h"
#include "os/system_error.h"

// Reads files as the platform does, except that every read of the file named
// `path` from read number `failAtRead` on (counting from 1) fails with
// `errorCode`, as a bad disk fails part-way through a file. Each open file
// keeps its own count, so a load run's worker and caller may read at once.
class FailingInputFiles : public InputFileSource {
public:
    bool open(InputFile& file, const char* opened) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (opened == path) {
                reads[&file] = 0;
            } else {
                reads.erase(&file);
            }
        }
        return file.open(opened);
    }
    bool readBlock(InputFile& file, uint32_t capacity, const uint8_t*& data,
                   uint32_t& length) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto counted = reads.find(&file);
            if (counted != reads.end() && ++counted->second >= failAtRead) {
                length = 0;
                setLastErrorCode(errorCode);
                return false;
            }
        }
        return file.readBlock(capacity, data, length);
    }

    // Set before a load starts.
    std::string path;
    int failAtRead = 1;
    uint32_t errorCode = 5;

private:
    std::mutex mutex;
    std::map<const InputFile*, int> reads;
};
