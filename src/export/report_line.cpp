/*
 * Writes a line straight to a file, cut to bufferSize - 1 bytes at a whole character; a zero
 * buffer writes an empty text.
 */
#include "export/report_line.h"

#include "common/ansi_text.h"
#include "common/file_helpers.h"

bool writeCutText(FileHandle file, const std::string& text, size_t bufferSize) {
    if (bufferSize == 0) {
        return writeText(file, "");
    }
    if (text.size() < bufferSize) {
        return writeText(file, text.c_str());
    }
    const size_t length = wholeCharPrefixLength(text.c_str(), bufferSize - 1);
    return writeText(file, text.substr(0, length).c_str());
}
