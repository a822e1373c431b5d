#include "app/run_command_line.h"

#include "common/text_compare.h"
#include "common/wait_cursor.h"
#include "export/report_writer.h"
#include "hashing/file_list.h"
#include "lang/language_file.h"
#include "lang/language_file_writer.h"
#include "os/legacy_registry_key.h"
#include "os/single_instance.h"
#include "settings/app_options.h"
#include "settings/settings_pass.h"

namespace {

struct ReportOption {
    const char* name;
    int format;
};

const ReportOption kReportOptions[] = {
    {"/stext", 1},    {"/stab", 2}, {"/stabular", 3}, {"/shtml", 4},
    {"/sverhtml", 5}, {"/sxml", 6}, {"/scomma", 7},
};

// Hashes the files the arguments name and writes the report. The stored
// options and column layout apply unless /nosaveload says otherwise; the
// configuration is never saved here.
bool writeCommandLineReport(const ArgumentList& arguments, const ReportRequest& request,
                            AppOptions& options, FileList& fileList, StatusLine* status) {
    fileList.init(nullptr);
    fileList.statusLine = status;
    WindowPlacement placement;
    SettingsPass pass{arguments, options, fileList, placement, hasNoSaveLoad(arguments),
                      nullptr,   nullptr};
    exchangeSettings(pass, 0);

    beginWaitCursor();
    fileList.clearItems();
    fileList.reload();
    endWaitCursor();

    const bool written =
        writeAllItems(fileList, argumentAt(arguments, request.pathIndex), request.format);
    fileList.releaseItems();
    fileList.engine.releaseContext();
    return written;
}

}  // namespace

ReportRequest findReportRequest(const ArgumentList& arguments) {
    ReportRequest request;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        for (const ReportOption& option : kReportOptions) {
            if (compareTextNoCase(arguments[i].c_str(), option.name) == 0) {
                request.format = option.format;
                request.pathIndex = static_cast<int>(i) + 1;
            }
        }
    }
    return request;
}

CommandLineResult runCommandLine(const ArgumentList& arguments, AppOptions& options,
                                 FileList& fileList, StatusLine* status) {
    CommandLineResult result;
    if (findArgument(arguments, "/savelangfile") >= 0) {
        result.ended = true;
        result.exitCode = saveLanguageFile() ? 0 : 1;
        return result;
    }
    if (arguments.size() == 2 && compareTextNoCase(arguments[0].c_str(), "/file") == 0 &&
        handOffToRunningInstance(arguments[1].c_str())) {
        result.ended = true;
        return result;
    }
    loadLanguageFile();
    if (findArgument(arguments, "/deleteregkey") >= 0) {
        deleteLegacyRegistryKey();
        result.ended = true;
        return result;
    }
    if (arguments.size() >= 2) {
        const ReportRequest request = findReportRequest(arguments);
        if (request.format != 0) {
            result.ended = true;
            result.exitCode =
                writeCommandLineReport(arguments, request, options, fileList, status) ? 0 : 1;
        }
    }
    return result;
}
