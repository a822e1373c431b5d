#include <string>

#include "export/markup_text.h"
#include "export/report_format.h"
#include "export/report_output.h"
#include "os/code_page.h"
#include "reportlist/report_list.h"

namespace {

// An escaped HTML cell value: a space at the start or an empty text would
// collapse the cell, so a non-breaking space follows.
std::string htmlCellValue(const char* text) {
    std::string value;
    htmlEscape(text, value);
    if (value.empty() || value[0] == ' ') {
        value += "&nbsp;";
    }
    return value;
}

}  // namespace

void ReportList::getCellStyle(int format, int position, ReportItem& item, CellStyle& style) {
    (void)item;
    style.background =
        gradientColour(cellPalette(format), cellPaletteSize(format), position, columnCount);
    style.textColour = kNoColour;
    style.fontSize = -1;
}

void ReportList::writeHtmlHorizontalItem(ReportOutput& out, ReportItem& item) {
    out.write("<tr>");
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        CellStyle style;
        getCellStyle(kFormatHtmlHorizontal, p, item, style);
        std::string cell = "<td bgcolor=#" + colourText(style.background);
        if (columns[static_cast<size_t>(c)].noWrap) {
            cell += " nowrap";
        }
        cell += ">";
        fontWrap(style, htmlCellValue(item.getColumnText(c, textBuffers[0])), cell);
        out.writeCut(cell, textBufferSize());
    }
    out.write("\r\n");
}

void ReportList::writeHtmlVerticalItem(ReportOutput& out, ReportItem& item) {
    const Colour titleBackground = headerBackground();
    const std::string titleBackgroundText =
        titleBackground == kNoColour ? "" : " bgcolor=\"" + colourText(titleBackground) + "\"";
    const Colour titleColour = headerTextColour();
    out.write("<table border=\"1\" cellpadding=\"5\">\r\n");
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        const ColumnDef& column = columns[static_cast<size_t>(c)];
        CellStyle style;
        getCellStyle(kFormatHtmlVertical, p, item, style);
        std::string title = column.title != nullptr ? column.title : "";
        if (titleColour != kNoColour) {
            title = "<font color=\"" + colourText(titleColour) + "\">" + title + "</font>";
        }
        std::string line = "<tr><td" + titleBackgroundText + " nowrap><b>" + title +
                           "</b><td bgcolor=#" + colourText(style.background) +
                           (column.noWrap ? " nowrap" : "") + ">";
        fontWrap(style, htmlCellValue(item.getColumnText(c, textBuffers[0])), line);
        line += "\r\n";
        out.writeCut(line, textBufferSize());
    }
    out.write("</table><p>");
    out.write("\r\n");
}

void ReportList::writeXmlHeader(ReportOutput& out) {
    // The declaration names the encoding the texts are really in, so a parser
    // reads the names and values back as the characters they are.
    out.write(
        (std::string("<?xml version=\"1.0\"  encoding=\"") + narrowTextEncodingName() + "\" ?>\r\n")
            .c_str());
    out.writeCut("<" + xmlName(xmlRootName()) + ">\r\n", textBufferSize());
}

void ReportList::writeXmlFooter(ReportOutput& out) {
    out.writeCut("</" + xmlName(xmlRootName()) + ">\r\n", textBufferSize());
}

void ReportList::writeXmlItem(ReportOutput& out, ReportItem& item) {
    out.write("<item>\r\n");
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        const char* builtinTitle = columns[static_cast<size_t>(c)].builtinTitle;
        const std::string name = xmlName(builtinTitle != nullptr ? builtinTitle : "");
        std::string line = "<" + name + ">";
        xmlEscape(item.getColumnText(c, textBuffers[0]), line);
        line += "</" + name + ">\r\n";
        out.writeCut(line, textBufferSize());
    }
    out.write("</item>\r\n");
}
