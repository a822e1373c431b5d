#include "os/system_error.h"

#include <cerrno>
#include <cstring>

namespace {

// strerror_r comes in two shapes: the GNU one returns the text, the POSIX one
// fills the buffer and returns 0 or an error.
[[maybe_unused]] const char* messageOf(char* result, const char*) {
    return result;
}
[[maybe_unused]] const char* messageOf(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}

}  // namespace

uint32_t lastErrorCode() {
    return static_cast<uint32_t>(errno);
}

void setLastErrorCode(uint32_t code) {
    errno = static_cast<int>(code);
}

uint32_t badHandleError() {
    return EBADF;
}

uint32_t pathTooLongError() {
    return ENAMETOOLONG;
}

bool systemErrorMessage(uint32_t code, std::string& message) {
    // The C library makes up "Unknown error N" for a code it has no message
    // for; only codes it has a name for have a message of their own.
    if (strerrorname_np(static_cast<int>(code)) == nullptr) {
        return false;
    }
    char buffer[1024];
    const char* text = messageOf(strerror_r(static_cast<int>(code), buffer, sizeof buffer), buffer);
    if (text == nullptr || *text == '\0') {
        return false;
    }
    message = text;
    return true;
}
