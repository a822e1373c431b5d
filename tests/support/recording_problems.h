#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hashing/load_problems.h"

// Everything a load run told it left out, in order.
class RecordingProblems : public LoadProblems {
public:
    void onLeftOut(const char* path, uint32_t errorCode) override {
        paths.push_back(path);
        codes.push_back(errorCode);
    }
    std::vector<std::string> paths;
    std::vector<uint32_t> codes;
};
