/*
 * The save, copy and HTML-view commands of the list. The save dialog gets a double-zero-terminated
 * filter list built from language texts. Its one-based filter index is used as the report format
 * number and is kept in the options. Copying writes a tab-delimited report of the selection to a
 * temporary file, hands that file to the clipboard and deletes it. The HTML view writes
 * report.html next to the program, or in the temporary folder when that folder cannot take it.
 * HtmlReportFile records whether that file was written so that only a file made here is deleted.
 */
#include "export/save_commands_win32.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "app/open_url_win32.h"
#include "common/show_error.h"
#include "export/report_format.h"
#include "export/report_writer.h"
#include "hashing/file_item.h"
#include "hashing/file_list.h"
#include "lang/string_cache.h"
#include "os/clipboard_write.h"
#include "os/code_page.h"
#include "os/module_path.h"
#include "os/safe_file_writer.h"
#include "reportlist/report_list.h"
#include "resource_ids.h"
#include "settings/app_options.h"

namespace {

constexpr size_t kFilterTextLimit = 1024;  // one display text with its terminator
constexpr char kReportFileName[] = "report.html";

// Appends `text` and its zero byte at `used`, when it fits with the list's
// final zero byte still to come.
bool appendEntry(char* out, size_t size, size_t& used, const char* text, size_t length) {
    // The 2 counts this entry's zero byte and the list's final zero. With size 10 and an empty
    // list, a 7-byte text fits (9 ≤ 10), and `used` becomes 8.
    if (used + length + 2 > size) {
        return false;
    }
    std::memcpy(out + used, text, length);
    used += length;
    out[used++] = '\0';
    return true;
}

// The folder part of a path, without the separator before the name; a lead
// byte's second half is never taken for a separator.
size_t folderLength(const char* path) {
    size_t end = 0;
    // The result is the index of the last separator, or 0 when there is none.
    for (size_t i = 0; path[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (isAnsiLeadByte(c) && path[i + 1] != '\0') {
            ++i;
        } else if (c == '\\' || c == '/') {
            end = i;
        }
    }
    return end;
}

// The folder takes the report when it is a folder without the read-only flag
// and a file can really be made there: a folder the user may not write to
// often carries no flag at all.
bool canHoldReport(const char* folder) {
    const DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0 ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return false;
    }
    char probe[MAX_PATH];
    // GetTempFileNameA with a unique value of 0 really creates the file, which is why the probe is
    // deleted right after.
    if (GetTempFileNameA(folder, "cw", 0, probe) == 0) {
        return false;
    }
    DeleteFileA(probe);
    return true;
}

// folder + separator (unless it ends with one) + name, or false when that
// does not fit in MAX_PATH bytes.
bool joinReportPath(const char* folder, char (&out)[MAX_PATH]) {
    const size_t length = std::strlen(folder);
    bool endsWithSeparator = false;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(folder[i]);
        // A second byte that equals a separator is skipped, so it cannot mark the folder as ending
        // with one.
        if (isAnsiLeadByte(c) && i + 1 < length) {
            ++i;
            endsWithSeparator = false;
        } else {
            endsWithSeparator = c == '\\' || c == '/';
        }
    }
    const char* separator = endsWithSeparator ? "" : "\\";
    // The sum counts a separator byte, the name and the terminator. For example, a 247-byte folder
    // with the 11-byte name gives 259, which still fits in 260.
    if (length + 1 + std::strlen(kReportFileName) >= MAX_PATH) {
        out[0] = '\0';
        return false;
    }
    std::snprintf(out, sizeof out, "%s%s%s", folder, separator, kReportFileName);
    return true;
}

}  // namespace

char* buildFilterList(const FileFilter* filters, int count, char* out, size_t size) {
    // A list needs at least its two closing zero bytes; with one byte, only a single zero is
    // written.
    if (size < 2) {
        if (size == 1) {
            out[0] = '\0';
        }
        return out;
    }
    size_t used = 0;
    for (int i = 0; i < count; ++i) {
        char text[kFilterTextLimit];
        const int made =
            std::snprintf(text, sizeof text, "%s (%s)", filters[i].description, filters[i].pattern);
        // A failed format gives an empty text, and a truncated one is counted as 1023 bytes, the
        // length actually in `text`.
        const size_t length = made < 0 ? 0
                              : static_cast<size_t>(made) >= sizeof text
                                  ? sizeof text - 1
                                  : static_cast<size_t>(made);
        const size_t start = used;
        // Each filter takes two entries, its display text and its pattern. When the pair does not
        // fit, `used` goes back to `start` so no half pair is left, and no later filter is tried.
        // For example, "Text" with "*.txt" gives "Text (*.txt)\0*.txt\0", followed by the final
        // zero.
        if (!appendEntry(out, size, used, text, length) ||
            !appendEntry(out, size, used, filters[i].pattern, std::strlen(filters[i].pattern))) {
            used = start;
            break;
        }
    }
    out[used++] = '\0';
    // When no entry fits, a second zero makes the empty list end in two zero bytes; size is at
    // least 2 here.
    if (used == 1) {
        out[used] = '\0';
    }
    return out;
}

bool showSaveDialog(HWND owner, const char* filterList, const char* title,
                    const char* defaultExtension, uint32_t* filterIndex, char* path) {
    char name[MAX_PATH];
    // `path` is the initial file name shown in the dialog.
    std::snprintf(name, sizeof name, "%s", path);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filterList;
    // The dialog counts filters from 1; without an index it starts at the first filter.
    dialog.nFilterIndex = filterIndex != nullptr ? *filterIndex : 1;
    dialog.lpstrFile = name;
    dialog.nMaxFile = sizeof name;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension;
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&dialog)) {
        return false;
    }
    if (filterIndex != nullptr) {
        *filterIndex = dialog.nFilterIndex;
    }
    // The whole MAX_PATH buffer is copied, so `path` must hold MAX_PATH bytes. After a cancel or
    // error, `path` is left as it was.
    std::memcpy(path, name, sizeof name);
    return true;
}

bool askSaveFileName(HWND owner, uint32_t& filterIndex, char* path) {
    // The order follows the ReportFormat numbers 1 to 7, so the dialog's one-based filter index is
    // the format number itself.
    static const uint32_t descriptions[] = {
        IDS_FORMAT_TEXT,
        IDS_FORMAT_TAB_DELIMITED,
        IDS_FORMAT_TABULAR,
        IDS_FORMAT_HTML_ROWS,
        IDS_FORMAT_HTML_TABLES,
        IDS_FORMAT_XML,
        IDS_FORMAT_COMMA_DELIMITED,
    };
    static const char* const patterns[] = {"*.txt",        "*.txt", "*.txt", "*.htm;*.html",
                                           "*.htm;*.html", "*.xml", "*.csv"};
    // getString's texts live in a cache that later look-ups may reuse, so
    // each one is copied before the next is fetched.
    char texts[7][kFilterTextLimit];
    FileFilter filters[7];
    for (int i = 0; i < 7; ++i) {
        std::snprintf(texts[i], sizeof texts[i], "%s", getString(descriptions[i]));
        filters[i] = FileFilter{texts[i], patterns[i]};
    }
    char list[kFilterListSize];
    buildFilterList(filters, 7, list, sizeof list);
    char title[kFilterTextLimit];
    // The title is copied for the same reason as the filter texts above.
    std::snprintf(title, sizeof title, "%s", getString(IDS_SAVE_TITLE));
    return showSaveDialog(owner, list, title, "txt", &filterIndex, path);
}

bool saveReportFile(HWND owner, ReportList& list, const char* path, int format, bool selectedOnly) {
    SafeFileWriter file;
    if (writeReport(list, file, path, format, selectedOnly)) {
        return true;
    }
    // The code 0 asks showError for the reason, which writeReport leaves in the last error code.
    showError(owner, 0);
    return false;
}

bool saveSelectedItems(HWND owner, ReportList& list, AppOptions& options) {
    // A configuration file may hold any number: one no filter has starts at
    // the first, as a first save does.
    uint32_t filterIndex = options.saveFilterIndex;
    if (filterIndex < kFormatText || filterIndex > kFormatCommaDelimited) {
        filterIndex = kFormatText;
    }
    char path[MAX_PATH] = "";
    if (!askSaveFileName(owner, filterIndex, path)) {
        return false;
    }
    // The index is checked again after the dialog, so only a number from 1 to 7 reaches both the
    // stored option and the format switch.
    if (filterIndex < kFormatText || filterIndex > kFormatCommaDelimited) {
        filterIndex = kFormatText;
    }
    options.saveFilterIndex = filterIndex;
    return saveReportFile(owner, list, path, static_cast<int>(filterIndex), true);
}

bool copySelectedItems(HWND owner, ReportList& list) {
    SafeFileWriter file;
    return copySelectedItems(owner, list, file);
}

bool copySelectedItems(HWND owner, ReportList& list, SafeFileWriter& file) {
    char folder[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // When the temporary folder cannot be read or does not fit, the Windows folder is used
    // instead.
    if (length == 0 || length >= sizeof folder) {
        const UINT windows = GetWindowsDirectoryA(folder, sizeof folder);
        if (windows == 0 || windows >= sizeof folder) {
            showError(owner, 0);
            return false;
        }
    }
    char name[MAX_PATH];
    // This creates an empty file with a unique name, and writeReport then replaces it.
    if (GetTempFileNameA(folder, "cp", 0, name) == 0) {
        showError(owner, 0);
        return false;
    }
    bool copied = false;
    if (!writeReport(list, file, name, kFormatTabDelimited, true)) {
        showError(owner, 0);
    } else {
        // The result is 0 on success. When OpenClipboard fails, the code is its GetLastError
        // value.
        const uint32_t code = OpenClipboard(owner) ? putFileOnClipboard(name) : GetLastError();
        if (code != 0) {
            showError(owner, code);
        }
        copied = code == 0;
    }
    // The temporary file goes on every path, also after a failed write.
    DeleteFileA(name);
    return copied;
}

bool copyDigest(HWND owner, FileList& list, int column) {
    // Only one selected row and only the MD5 or SHA1 column can be copied.
    if (list.selectedCount() != 1 || (column != kColumnMd5 && column != kColumnSha1)) {
        return false;
    }
    ReportItem* item = list.selectedItem();
    if (item == nullptr) {
        return false;
    }
    char buffer[kMinCellBuffer] = {};
    char text[kMinCellBuffer] = {};
    // The text is copied into a zeroed buffer, so it is terminated and cut to kMinCellBuffer bytes
    // whatever getColumnText returns.
    std::snprintf(text, sizeof text, "%s", item->getColumnText(column, buffer));
    return OpenClipboard(owner) && putClipboardText(text);
}

bool findReportPath(const char* programPath, char (&reportPath)[MAX_PATH]) {
    char folder[MAX_PATH];
    const size_t length = folderLength(programPath);
    // The space needed is the folder, possibly one kept separator, and the terminator.
    if (length + 1 >= sizeof folder) {
        reportPath[0] = '\0';
        return false;
    }
    // A program in a drive's root keeps the root's separator: "C:" alone
    // would name the drive's current folder.
    const size_t kept = length > 0 && programPath[length - 1] == ':' ? length + 1 : length;
    std::memcpy(folder, programPath, kept);
    folder[kept] = '\0';
    // A program path without a folder, or a folder that cannot take a new file, sends the report
    // to the temporary folder.
    if (length == 0 || !canHoldReport(folder)) {
        const DWORD temporary = GetTempPathA(sizeof folder, folder);
        if (temporary == 0 || temporary >= sizeof folder) {
            reportPath[0] = '\0';
            return false;
        }
    }
    return joinReportPath(folder, reportPath);
}

bool initHtmlReportFile(HtmlReportFile& report) {
    // `written` is cleared first, so a failed set-up never lets deleteHtmlReportFile delete
    // anything.
    report.written = false;
    char program[MAX_PATH];
    if (!getModulePath(program, sizeof program)) {
        report.path[0] = '\0';
        return false;
    }
    return findReportPath(program, report.path);
}

bool showHtmlReport(HWND owner, ReportList& list, HtmlReportFile& report, bool selectedOnly) {
    if (!saveReportFile(owner, list, report.path, kFormatHtmlHorizontal, selectedOnly)) {
        return false;
    }
    // The flag is set only after a successful save, and it stays set until deleteHtmlReportFile
    // removes the file.
    report.written = true;
    openUrl(owner, report.path);
    return true;
}

void deleteHtmlReportFile(HtmlReportFile& report) {
    // Only a report this program wrote is deleted, and only once.
    if (report.written) {
        DeleteFileA(report.path);
        report.written = false;
    }
}
