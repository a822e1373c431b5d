#include <string>

#include "common/ansi_text.h"
#include "export/report_output.h"
#include "reportlist/report_list.h"

namespace {

constexpr const char* kRuleLine = "==================================================\r\n";
constexpr size_t kTitleWidth = 18;

// A comma-delimited field, quoted only when it holds a character that would
// otherwise split the field or the line; inner quotes are doubled.
std::string commaField(const char* text) {
    std::string field;
    bool needsQuotes = false;
    while (*text != '\0') {
        const size_t length = ansiCharLength(text);
        if (length == 1 && (*text == ',' || *text == '"' || *text == '\r' || *text == '\n')) {
            needsQuotes = true;
            if (*text == '"') {
                field += '"';
            }
        }
        field.append(text, length);
        text += length;
    }
    return needsQuotes ? "\"" + field + "\"" : field;
}

}  // namespace

void ReportList::writeTextItem(ReportOutput& out, ReportItem& item) {
    out.write(kRuleLine);
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        const char* title = columns[static_cast<size_t>(c)].title;
        std::string& line = out.scratchLine();
        line += title != nullptr ? title : "";
        if (line.size() < kTitleWidth) {
            line.append(kTitleWidth - line.size(), ' ');
        }
        line += ": ";
        line += cellText(item, c, textBuffers[0]);
        line += "\r\n";
        out.writeCut(line, textBufferSize());
    }
    out.write(kRuleLine);
    out.write("\r\n");
}

void ReportList::writeTabDelimitedItem(ReportOutput& out, ReportItem& item) {
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        std::string& cell = out.scratchLine();
        cell += cellText(item, c, textBuffers[0]);
        cell += '\t';
        out.writeCut(cell, textBufferSize());
    }
    out.write("\r\n");
}

void ReportList::writeTabularItem(ReportOutput& out, ReportItem& item) {
    // Room for the padded cell and its space in a work buffer.
    const size_t maxWidth = textBufferSize() > 2 ? textBufferSize() - 2 : 0;
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        const int32_t textWidth = columns[static_cast<size_t>(c)].textWidth;
        size_t width = textWidth > 0 ? static_cast<size_t>(textWidth) : 0;
        if (width > maxWidth) {
            width = maxWidth;
        }
        // Widths count bytes; a character the cut would split gives way to
        // padding, so the columns stay aligned and the text stays readable.
        const char* text = cellText(item, c, textBuffers[0]);
        std::string& cell = out.scratchLine();
        cell.append(text, wholeCharPrefixLength(text, width));
        cell.append(width - cell.size() + 1, ' ');
        out.write(cell);
    }
    out.write("\r\n");
}

void ReportList::writeCommaDelimitedItem(ReportOutput& out, ReportItem& item) {
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        std::string field = p > 0 ? "," : "";
        field += commaField(cellText(item, c, textBuffers[0]));
        out.writeCut(field, textBufferSize());
    }
    out.write("\r\n");
}
