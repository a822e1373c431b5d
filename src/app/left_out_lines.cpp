/*
 * Writes one line for each file left out, after ending any progress line; an error code of 0 keeps
 * the general reason "cannot be read".
 */
#include "app/left_out_lines.h"

#include "common/error_text.h"
#include "common/terminal_text.h"
#include "hashing/status_line.h"

void LeftOutLines::onLeftOut(const char* path, uint32_t errorCode) {
    if (status != nullptr) {
        status->finish();
    }
    char reason[ERROR_TEXT_SIZE] = "cannot be read";
    if (errorCode != 0) {
        errorText(errorCode, reason);
    }
    std::fprintf(stream, "Left out %s: %s\n", terminalSafeText(path).c_str(), reason);
    std::fflush(stream);
}
