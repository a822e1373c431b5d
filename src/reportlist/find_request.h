#pragma once

#include <cstdint>

// Flags of a find request, with the values of the platform's find dialog.
constexpr uint32_t kFindDown = 0x0001;
constexpr uint32_t kFindWholeWord = 0x0002;
constexpr uint32_t kFindMatchCase = 0x0004;

// What the find dialog asks for.
struct FindRequest {
    uint32_t flags;
    const char* findText;
};
