#include "app/run_command_line.h"

#include <string>

#include "app/argument_roles.h"
#include "common/terminal_text.h"
#include "common/text_compare.h"
#include "os/wait_cursor.h"
#include "export/report_writer.h"
#include "hashing/file_list.h"
#include "hashing/load_problems.h"
#include "lang/language_file.h"
#include "lang/language_file_writer.h"
#include "os/error_box.h"
#include "os/file_identity.h"
#include "os/legacy_registry_key.h"
#include "os/safe_file_writer.h"
#include "os/single_instance.h"
#include "settings/app_options.h"
#include "app/settings_pass.h"

namespace {

// Counts what a load run leaves out, and passes each one on.
class LeftOutCount : public LoadProblems {
public:
    explicit LeftOutCount(LoadProblems* next) : next(next) {}
    void onLeftOut(const char* path, uint32_t errorCode) override {
        ++count;
        if (next != nullptr) {
            next->onLeftOut(path, errorCode);
        }
    }
    int count = 0;

private:
    LoadProblems* next;
};

void showMessage(const std::string& text) {
    showErrorBox(nullptr, text.c_str());
}

// Whether writing the report would replace one of its own inputs: a source or
// a listed file under any of its names, found by what the file is, not by how
// it is spelled.
bool reportIsAnInput(const char* reportPath, const AppOptions& options, FileList& fileList) {
    FileIdentity report;
    if (SafeFileWriter::namesStandardOutput(reportPath) || !fileIdentity(reportPath, report)) {
        return false;
    }
    for (const std::string& source : options.sourcePaths) {
        if (isSameFile(source.c_str(), report)) {
            return true;
        }
    }
    for (int i = 0; i < fileList.itemCount(); ++i) {
        const FileItem* item = fileList.fileAt(i);
        if (!item->isRemoved() && isSameFile(item->path.c_str(), report)) {
            return true;
        }
    }
    return false;
}

// Hashes the files the arguments name and writes the report. The stored
// options and column layout apply unless /nosaveload says otherwise; the
// configuration is never saved here.
int writeCommandLineReport(const ArgumentList& arguments, const ArgumentRoles& roles,
                           AppOptions& options, FileList& fileList, StatusLine* status,
                           LoadProblems* leftOut) {
    fileList.init(nullptr);
    fileList.statusLine = status;
    LeftOutCount leftOutCount(leftOut);
    fileList.loadProblems = &leftOutCount;
    WindowPlacement placement;
    SettingsPass pass{arguments, options, fileList, placement, hasNoSaveLoad(arguments),
                      nullptr,   nullptr};
    exchangeSettings(pass, 0);

    beginWaitCursor();
    fileList.clearItems();
    fileList.reload();
    endWaitCursor();
    fileList.loadProblems = nullptr;

    const char* reportPath = argumentAt(arguments, roles.reportFileIndex);
    int exitCode = kExitDone;
    if (reportIsAnInput(reportPath, options, fileList)) {
        showMessage("The report file " + terminalSafeText(reportPath) +
                    " is one of the files to list; it was left as it is.");
        exitCode = kExitNotWritten;
    } else if (!writeAllItems(fileList, reportPath, roles.reportFormat)) {
        exitCode = kExitNotWritten;
    } else if (leftOutCount.count > 0) {
        exitCode = kExitLeftOut;
    }
    fileList.releaseItems();
    fileList.engine.releaseContext();
    return exitCode;
}

// The report branch: refuses a command line that would write the wrong file
// or silently list the wrong sources, else writes the report.
int runReport(const ArgumentList& arguments, const ArgumentRoles& roles, AppOptions& options,
              FileList& fileList, StatusLine* status, LoadProblems* leftOut) {
    if (roles.sourceOptionWithoutPath >= 0) {
        showMessage(terminalSafeText(argumentAt(arguments, roles.sourceOptionWithoutPath)) +
                    " needs a path after it.");
        return kExitUsage;
    }
    if (roles.reportOptionWithoutFile >= 0) {
        const int option = roles.reportOptionWithoutFile;
        showMessage(terminalSafeText(argumentAt(arguments, option)) +
                    " needs the report file after it, not the option " +
                    terminalSafeText(argumentAt(arguments, option + 1)) + ".");
        return kExitNotWritten;
    }
    return writeCommandLineReport(arguments, roles, options, fileList, status, leftOut);
}

}  // namespace

CommandLineResult runCommandLine(const ArgumentList& arguments, AppOptions& options,
                                 FileList& fileList, StatusLine* status, LoadProblems* leftOut) {
    CommandLineResult result;
    if (findArgument(arguments, "/savelangfile") >= 0) {
        result.ended = true;
        result.exitCode = saveLanguageFile() ? kExitDone : kExitNotWritten;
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
    const ArgumentRoles roles = classifyArguments(arguments);
    if (roles.reportFormat != 0 || roles.reportOptionWithoutFile >= 0) {
        result.ended = true;
        result.exitCode = runReport(arguments, roles, options, fileList, status, leftOut);
    }
    return result;
}
