#pragma once

#include <cstdint>
#include <string>

// The calling thread's last error code: GetLastError on Windows, errno
// elsewhere.
uint32_t lastErrorCode();
void setLastErrorCode(uint32_t code);

// The platform's error code for a file used after it was closed: EBADF,
// ERROR_INVALID_HANDLE on Windows.
uint32_t badHandleError();

// The platform's error code for a path too long to be used: ENAMETOOLONG,
// ERROR_FILENAME_EXCED_RANGE on Windows.
uint32_t pathTooLongError();

// The system's message text for an error code, in full and as the system
// gives it. False when the system has no message for the code.
bool systemErrorMessage(uint32_t code, std::string& message);
