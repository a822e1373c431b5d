#include "common/show_error.h"

#include <cstdio>

#include "common/error_text.h"
#include "os/error_box.h"
#include "os/system_error.h"

void errorBoxText(uint32_t code, const char* message, char (&text)[ERROR_BOX_TEXT_SIZE]) {
    // Codes are shown signed, so an HRESULT reads as Windows tools print it.
    std::snprintf(text, sizeof text, "Error %d: %s", static_cast<int>(code), message);
}

void showError(void* owner, uint32_t code) {
    if (code == 0) {
        code = lastErrorCode();
    }
    char message[ERROR_TEXT_SIZE] = "";
    errorText(code, message);
    char text[ERROR_BOX_TEXT_SIZE];
    errorBoxText(code, message, text);
    showErrorBox(owner, text);
}
