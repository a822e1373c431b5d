/*
 * Exposes the thread's last error code and a few fixed codes. It also turns a code into system
 * message text, searching the network message library for codes 2100 to 2999.
 */
#include "os/system_error.h"

#include <windows.h>

uint32_t lastErrorCode() {
    return GetLastError();
}

void setLastErrorCode(uint32_t code) {
    SetLastError(code);
}

uint32_t badHandleError() {
    return ERROR_INVALID_HANDLE;
}

uint32_t pathTooLongError() {
    return ERROR_FILENAME_EXCED_RANGE;
}

bool systemErrorMessage(uint32_t code, std::string& message) {
    DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // The network codes have their texts in a library of their own; without
    // it only the system's messages are searched.
    HMODULE networkMessages = nullptr;
    if (code >= 2100 && code <= 2999) {
        networkMessages = LoadLibraryExA("netmsg.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (networkMessages != nullptr) {
            flags |= FORMAT_MESSAGE_FROM_HMODULE;
        }
    }
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the call allocate the text and store its address
    // through this pointer; LocalFree below releases it.
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(flags, networkMessages, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       reinterpret_cast<char*>(&buffer), 0, nullptr);
    if (length != 0 && buffer != nullptr) {
        // On failure, message is left as it was.
        message.assign(buffer, length);
    }
    if (buffer != nullptr) {
        LocalFree(buffer);
    }
    if (networkMessages != nullptr) {
        FreeLibrary(networkMessages);
    }
    return length != 0;
}
