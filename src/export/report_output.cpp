/*
 * Gathers a report's pieces in `pending`, cutting each long piece at a whole character, and writes
 * them to the file in one write per flush.
 */
#include "export/report_output.h"

#include "common/ansi_text.h"
#include "os/safe_file_writer.h"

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
    const bool written = file.write(pending.data(), pending.size());
    // The text is dropped even after a failed write, so a later flush never sends it again.
    pending.clear();
    return written;
}
