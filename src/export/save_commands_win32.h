#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

class FileList;
class ReportList;
class SafeFileWriter;
struct AppOptions;

// One entry of the save dialog's list of file types.
struct FileFilter {
    const char* description;
    const char* pattern;
};

// Room for the seven report types' filter list.
constexpr size_t kFilterListSize = 1024;

// The save dialog's filter list: for each filter "description (pattern)", a
// zero byte, the pattern and a zero byte; one more zero byte ends the list
// (an empty list is two zero bytes). Each display text is cut to 1023
// characters, and a filter that does not fit in `size` bytes, with room for
// the final zero byte, is left out with the ones after it. Returns `out`.
char* buildFilterList(const FileFilter* filters, int count, char* out, size_t size);

// The platform's save dialog (explorer look, overwrite prompt, no read-only
// box, the folder must exist). `filterIndex` (1 when none) preselects a filter
// and `path` (MAX_PATH bytes) the name. On OK both are written back and the
// result is true; on Cancel or failure neither changes and the result is false.
bool showSaveDialog(HWND owner, const char* filterList, const char* title,
                    const char* defaultExtension, uint32_t* filterIndex, char* path);

// The save dialog with the seven report types, titled with the save title:
// 1 text, 2 tab-delimited, 3 tabular, 4 HTML one row per item, 5 HTML one
// table per item, 6 XML, 7 comma-delimited; index 0 starts at the first.
bool askSaveFileName(HWND owner, uint32_t& filterIndex, char* path);

// Writes the list's rows (all or the selected ones, in display order) as the
// report at `path` through the safe writer, so a failed save keeps the file
// that was there; a failure shows the error box owned by `owner`.
bool saveReportFile(HWND owner, ReportList& list, const char* path, int format, bool selectedOnly);

// Save Selected Items: asks for a name starting at options.saveFilterIndex,
// remembers the chosen filter there and writes the selected rows in the
// chosen filter's format, whatever the name's extension. False on Cancel or
// when the report was not written.
bool saveSelectedItems(HWND owner, ReportList& list, AppOptions& options);

// Copy Selected Items: the selected rows as tab-delimited lines on the
// clipboard, by way of a temporary file ("cp" prefix, in the temporary
// folder or else the Windows folder) that is removed on every path. Failures
// show the error box. The second form writes through `file`, for tests.
bool copySelectedItems(HWND owner, ReportList& list);
bool copySelectedItems(HWND owner, ReportList& list, SafeFileWriter& file);

// Copy MD5 (column kColumnMd5) or Copy SHA1 (kColumnSha1): the digest text of
// the one selected row, as the list shows it (upper-case when the option is
// on), on the clipboard. Does nothing, silently, unless exactly one row is
// selected and the clipboard opens; true when the text was placed.
bool copyDigest(HWND owner, FileList& list, int column);

// The HTML report file of a run. Shut-down deletes it only when this run
// wrote it, so a file of that name the user keeps beside the program is never
// taken away.
struct HtmlReportFile {
    char path[MAX_PATH] = {};
    bool written = false;  // set once this run wrote the file
};

// "report.html" in the program's folder (the folder of `programPath`), or in
// the temporary folder when that folder's attributes cannot be read or carry
// the read-only flag, or when no file can be created there. Empty (false)
// when the result would not fit in MAX_PATH bytes.
bool findReportPath(const char* programPath, char (&reportPath)[MAX_PATH]);
// findReportPath for the running program.
bool initHtmlReportFile(HtmlReportFile& report);

// View HTML Report (all rows, or only the selected ones): writes one row per
// item as HTML to report.path and has the shell open it. A failed write shows
// the error box and opens nothing; a shell that cannot open it shows nothing.
// True when the report was written.
bool showHtmlReport(HWND owner, ReportList& list, HtmlReportFile& report, bool selectedOnly);

// For shut-down: deletes the report file when this run wrote it.
void deleteHtmlReportFile(HtmlReportFile& report);
