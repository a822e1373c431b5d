/*
 * ReportList's HTML and XML item writers, with the XML header and footer. Each writer builds a
 * line's markup around a cell value and works out with roomLeft how many bytes the value may take
 * so the whole line fits textBufferSize(). It escapes and cuts the value at a point that keeps
 * characters, entities and tags whole. The finished line then goes to ReportOutput::writeCut. Cell
 * backgrounds come from getCellStyle as a gradient over visible positions. XML element names come
 * from xmlName.
 */
#include <string>

#include "export/markup_text.h"
#include "export/report_format.h"
#include "export/report_output.h"
#include "os/code_page.h"
#include "reportlist/report_list.h"

namespace {

// An escaped HTML cell value cut to `maxBytes`: a space at the start or an
// empty text would collapse the cell, so a non-breaking space follows.
std::string htmlCellValue(const char* text, size_t maxBytes) {
    std::string value;
    htmlEscape(text, value);
    // The non-breaking space is added before the cut, so markupCutLength either keeps the whole
    // entity or drops it back to its '&'.
    if (value.empty() || value[0] == ' ') {
        value += "&nbsp;";
    }
    value.resize(markupCutLength(value, maxBytes));
    return value;
}

// The bytes fontWrap adds around a value.
size_t fontWrapSize(const CellStyle& style) {
    // Wraps an empty text, so the measured size is just the opening and closing tags that the
    // style adds.
    std::string wrap;
    fontWrap(style, "", wrap);
    return wrap.size();
}

}  // namespace

// The style depends only on the format's palette and the position, not on the item. Text colour
// and font size are left unset, so fontWrap adds no font tag.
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
        // fontWrap appends to `cell`, so the opening td tag is built first and the value then
        // lands after it in the same string.
        std::string cell = "<td bgcolor=#" + colourText(style.background);
        if (columns[static_cast<size_t>(c)].noWrap) {
            cell += " nowrap";
        }
        cell += ">";
        // Both the opening tag and the wrap tags are counted. With a 256-byte buffer, a 20-byte td
        // tag and no wrap, the value gets 235 bytes and the line still fits with its terminator.
        const size_t room = roomLeft(textBufferSize(), cell.size() + fontWrapSize(style));
        // cellText fills textBuffers[0] for every cell. The text is escaped into a new string
        // here, before the next cell's call reuses that buffer.
        fontWrap(style, htmlCellValue(cellText(item, c, textBuffers[0]), room), cell);
        out.writeCut(cell, textBufferSize());
    }
    out.write("\r\n");
}

void ReportList::writeHtmlVerticalItem(ReportOutput& out, ReportItem& item) {
    const Colour titleBackground = headerBackground();
    // A header without a colour adds no bgcolor attribute at all, rather than an empty one.
    const std::string titleBackgroundText =
        titleBackground == kNoColour ? "" : " bgcolor=\"" + colourText(titleBackground) + "\"";
    const Colour titleColour = headerTextColour();
    out.write("<table border=\"1\" cellpadding=\"5\">\r\n");
    for (int p = 0; p < visibleCount; ++p) {
        const int c = visibleColumns[static_cast<size_t>(p)];
        const ColumnDef& column = columns[static_cast<size_t>(c)];
        CellStyle style;
        getCellStyle(kFormatHtmlVertical, p, item, style);
        // Titles come from the language file: escaped, and cut so that the
        // value keeps at least half of the line.
        std::string titleStart = "<tr><td" + titleBackgroundText + " nowrap><b>";
        std::string titleEnd = "</b><td bgcolor=#" + colourText(style.background) +
                               (column.noWrap ? " nowrap" : "") + ">";
        if (titleColour != kNoColour) {
            titleStart += "<font color=\"" + colourText(titleColour) + "\">";
            titleEnd = "</font>" + titleEnd;
        }
        // The 2 counts the "\r\n" that ends the line.
        const size_t fixed = titleStart.size() + titleEnd.size() + fontWrapSize(style) + 2;
        // The title gets at most half of the free room. For example, a 512-byte buffer with 60
        // fixed bytes leaves 451, so the title is cut to 225 bytes and the value gets 451 minus
        // the title's real length.
        const std::string title = htmlTextCut(column.title != nullptr ? column.title : "",
                                              roomLeft(textBufferSize(), fixed) / 2);
        std::string line = titleStart + title + titleEnd;
        const size_t room = roomLeft(textBufferSize(), fixed + title.size());
        fontWrap(style, htmlCellValue(cellText(item, c, textBuffers[0]), room), line);
        line += "\r\n";
        out.writeCut(line, textBufferSize());
    }
    // Each item is its own table, closed here and followed by a paragraph break before the next
    // item.
    out.write("</table><p>");
    out.write("\r\n");
}

void ReportList::writeXmlHeader(ReportOutput& out) {
    // The declaration names the encoding the texts are really in, so a parser
    // reads the names and values back as the characters they are.
    out.write(
        (std::string("<?xml version=\"1.0\"  encoding=\"") + narrowTextEncodingName() + "\" ?>\r\n")
            .c_str());
    // The root element's name passes through xmlName, so spaces and slashes in it become '_' and
    // it makes a single tag.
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
        // Element names come from the builtin title rather than the displayed title, lowered and
        // made tag-safe by xmlName.
        const std::string name = xmlName(builtinTitle != nullptr ? builtinTitle : "");
        const std::string end = "</" + name + ">\r\n";
        std::string line = "<" + name + ">";
        // The room counts both tags, so the cut falls inside the value and the closing tag always
        // survives.
        line += xmlTextCut(cellText(item, c, textBuffers[0]),
                           roomLeft(textBufferSize(), line.size() + end.size()));
        line += end;
        out.writeCut(line, textBufferSize());
    }
    out.write("</item>\r\n");
}
