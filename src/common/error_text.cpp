/*
 * Looks up an error code's system message and copies it into a fixed buffer when it fits.
 */
#include "common/error_text.h"

#include <cstring>
#include <string>

#include "os/system_error.h"

void storeErrorText(const char* message, char (&text)[ERROR_TEXT_SIZE]) {
    if (message == nullptr) {
        message = "Unknown Error";
    }
    const size_t length = std::strlen(message);
    // A length equal to ERROR_TEXT_SIZE leaves no byte for the terminator, so such a message is
    // skipped.
    if (length >= ERROR_TEXT_SIZE) {
        return;
    }
    std::memcpy(text, message, length + 1);
}

void errorText(uint32_t code, char (&text)[ERROR_TEXT_SIZE]) {
    std::string message;
    storeErrorText(systemErrorMessage(code, message) ? message.c_str() : nullptr, text);
}
