#include "export/report_output.h"

#include "common/ansi_text.h"
#include "common/file_helpers.h"

void ReportOutput::writeCut(const std::string& text, size_t bufferSize) {
    if (bufferSize == 0) {
        return;
    }
    if (text.size() < bufferSize) {
        pending += text;
        return;
    }
    pending.append(text, 0, wholeCharPrefixLength(text.c_str(), bufferSize - 1));
}

bool ReportOutput::flush() {
    const bool written = writeText(file, pending.c_str());
    pending.clear();
    return written;
}
