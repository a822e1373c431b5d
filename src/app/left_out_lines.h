#pragma once

#include <cstdio>

#include "hashing/load_problems.h"

class StatusLine;

// Lists what a load run left out, one line each on a stream (standard error
// for the command-line report): "Left out <path>: <reason>", the path with its
// control characters shown as '?'. A progress line on the same terminal is
// erased first, so the two never share a line.
class LeftOutLines : public LoadProblems {
public:
    LeftOutLines(std::FILE* stream, StatusLine* status) : stream(stream), status(status) {}
    void onLeftOut(const char* path, uint32_t errorCode) override;

private:
    std::FILE* stream;
    StatusLine* status;
};
