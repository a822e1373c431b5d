#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t ERROR_TEXT_SIZE = 1024;

// The system's message text for an error code, or "Unknown Error" when it has
// none. On Windows the network error codes 2100..2999 are also looked up in
// the network message library.
void errorText(uint32_t code, char (&text)[ERROR_TEXT_SIZE]);

// Stores a message found for an error code: null means none and gives
// "Unknown Error"; a message that does not fit with its terminator is not
// copied and `text` keeps what it held.
void storeErrorText(const char* message, char (&text)[ERROR_TEXT_SIZE]);
