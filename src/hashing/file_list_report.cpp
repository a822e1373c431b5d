/*
 * Writes the file list's HTML report head and foot, and colours the cells of identical files. The
 * head writes a doctype, an optional charset tag, the title twice (window title and heading), a
 * credit line, and, for one row per file, the table opening and one header cell per visible
 * column. The foot closes what the head opened, so both must be called with the same format and
 * the same language direction.
 */
#include <cstring>
#include <string>

#include "os/file_helpers.h"
#include "export/markup_text.h"
#include "export/report_format.h"
#include "export/report_output.h"
#include "hashing/file_list.h"
#include "hashing/identical_marks.h"
#include "lang/language_file.h"
#include "lang/string_cache.h"
#include "resource_ids.h"
#include "settings/app_options.h"

namespace {

constexpr size_t kHeadLineSize = 1024;
constexpr const char* kHomePage = "https://crumblewick.app/";

}  // namespace

void FileList::writeHtmlHeader(ReportOutput& out, int format) {
    out.write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r\n");
    // Every text below but the fixed markup comes from the language file:
    // escaped, and cut to what its line leaves, never inside an entity.
    LanguageFile& language = languageFile();
    std::string meta;
    // The charset tag is written only for a name that passes isPlainCharsetName; otherwise it is
    // left out entirely.
    if (isPlainCharsetName(language.charset())) {
        meta = std::string("<meta http-equiv='content-type' content='text/html;charset=") +
               language.charset() + "'>";
    }
    // The right-to-left wrapper table opened here is closed by writeHtmlFooter, which checks the
    // same rightToLeft flag.
    const char* direction = language.rightToLeft() ? "<table dir=\"rtl\"><tr><td>\r\n" : "";
    const std::string headStart = "<html><head>" + meta + "<title>";
    const std::string headMiddle =
        std::string("</title></head>\r\n<body>\r\n") + direction + " <h3>";
    const std::string headEnd = "</h3>\r\n";
    // The title is written twice in one line, so each copy gets half the room left after the fixed
    // markup. For example, with a 1000-character buffer and 100 characters of markup, each copy
    // gets 450.
    const size_t titleRoom =
        roomLeft(textBufferSize(), headStart.size() + headMiddle.size() + headEnd.size()) / 2;
    const std::string title = htmlTextCut(reportTitle(), titleRoom);
    out.writeCut(headStart + title + headMiddle + title + headEnd, textBufferSize());
    const std::string creditStart = "<br><h4>";
    const std::string creditEnd =
        std::string(" <a href=\"") + kHomePage + "\" target=\"newwin\">Crumblewick</a></h4><p>";
    out.writeCut(creditStart +
                     htmlTextCut(getString(IDS_REPORT_CREDIT),
                                 roomLeft(kHeadLineSize, creditStart.size() + creditEnd.size())) +
                     creditEnd,
                 kHeadLineSize);
    // Formats other than one row per file stop after the credit line; they write no table head
    // here.
    if (format != kFormatHtmlHorizontal) {
        return;
    }
    const Colour background = headerBackground();
    out.writeCut(
        std::string("<table border=\"1\" cellpadding=\"5\"><tr") +
            (background == kNoColour ? "" : " bgcolor=\"" + colourText(background) + "\"") +
            ">\r\n",
        kHeadLineSize);
    const Colour titleColour = headerTextColour();
    for (int p = 0; p < visibleCount; ++p) {
        const ColumnDef& column =
            columns[static_cast<size_t>(visibleColumns[static_cast<size_t>(p)])];
        std::string line = "<th";
        // htmlWidth may fill its array with no terminator, so strnlen keeps the read inside it.
        const size_t widthLength = strnlen(column.htmlWidth, sizeof column.htmlWidth);
        if (widthLength > 0) {
            line += " width=\"" + std::string(column.htmlWidth, widthLength) + "\"";
        }
        line += ">";
        std::string fontEnd;
        if (titleColour != kNoColour) {
            line += "<font color=\"" + colourText(titleColour) + "\">";
            fontEnd = "</font>";
        }
        const char* title = column.title != nullptr ? column.title : "";
        // The room also keeps space for the closing font tag and the two characters of "\r\n"
        // added after the title.
        line += htmlTextCut(title, roomLeft(kHeadLineSize, line.size() + fontEnd.size() + 2));
        line += fontEnd + "\r\n";
        out.writeCut(line, kHeadLineSize);
    }
}

void FileList::writeHtmlFooter(ReportOutput& out, int format) {
    if (format == kFormatHtmlHorizontal) {
        out.write("</table>\r\n");
    }
    if (languageFile().rightToLeft()) {
        out.write("</table>");
    }
    out.write("\r\n</body></html>");
}

void FileList::getCellStyle(int format, int position, ReportItem& item, CellStyle& style) {
    // The base style is applied first. The group colour replaces only its background, and only
    // when marking is on and the file is in a group (group 0 means no group).
    ReportList::getCellStyle(format, position, item, style);
    const FileItem& file = static_cast<FileItem&>(item);
    if (options.markIdenticals && file.identicalGroup != 0) {
        style.background = groupColour(file.identicalGroup);
    }
}
