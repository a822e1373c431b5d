/*
 * Decides the role of each command-line token in two passes. The first pass marks every token that
 * is one of the program's options, using reportOptionFormat and a list of the other options. The
 * second pass walks the tokens left to right, lets each option take the non-option token after it,
 * and records the report request and any source option left without a path. argumentsWithRole then
 * picks out the tokens of one role in order. All comparisons ignore case.
 */
#include "app/argument_roles.h"

#include "common/text_compare.h"
#include "export/report_format.h"

namespace {

struct ReportOption {
    const char* name;
    ReportFormat format;
};

// reportOptionFormat returns 0 for a token that is no report option, so every format listed here
// has to be non-zero.
const ReportOption kReportOptions[] = {
    {"/stext", kFormatText},
    {"/stab", kFormatTabDelimited},
    {"/stabular", kFormatTabular},
    {"/shtml", kFormatHtmlHorizontal},
    {"/sverhtml", kFormatHtmlVertical},
    {"/sxml", kFormatXml},
    {"/scomma", kFormatCommaDelimited},
};

const char* const kOtherOptions[] = {
    "/file", "/folder", "/files", "/nosaveload", "/savelangfile", "/deleteregkey",
};

bool isOption(const std::string& token, const char* option) {
    return compareTextNoCase(token.c_str(), option) == 0;
}

}  // namespace

int reportOptionFormat(const char* token) {
    for (const ReportOption& option : kReportOptions) {
        if (compareTextNoCase(token, option.name) == 0) {
            return option.format;
        }
    }
    return 0;
}

bool isProgramOption(const char* token) {
    if (reportOptionFormat(token) != 0) {
        return true;
    }
    for (const char* option : kOtherOptions) {
        if (compareTextNoCase(token, option) == 0) {
            return true;
        }
    }
    return false;
}

// The option flags are computed first so that valueFollows can look one token ahead. For example,
// "/files a /stext out.txt b" gives Option, ListedPath, Option, ReportFile, ListedPath, with
// reportFormat 1 and reportFileIndex 3.
ArgumentRoles classifyArguments(const ArgumentList& arguments) {
    ArgumentRoles result;
    const size_t count = arguments.size();
    result.roles.assign(count, ArgumentRole::Unused);
    std::vector<bool> option(count);
    for (size_t i = 0; i < count; ++i) {
        option[i] = isProgramOption(arguments[i].c_str());
    }
    int filesOption = -1;
    bool filesTookPath = false;
    for (size_t i = 0; i < count; ++i) {
        if (!option[i]) {
            if (filesOption >= 0) {
                result.roles[i] = ArgumentRole::ListedPath;
                filesTookPath = true;
            }
            continue;
        }
        result.roles[i] = ArgumentRole::Option;
        const bool valueFollows = i + 1 < count && !option[i + 1];
        const int format = reportOptionFormat(arguments[i].c_str());
        if (format != 0) {
            if (valueFollows) {
                result.reportFormat = format;
                result.reportFileIndex = static_cast<int>(i) + 1;
                // The ++i skips the report file in the loop, so an earlier "/files" never also
                // takes it as a ListedPath.
                result.roles[++i] = ArgumentRole::ReportFile;
            } else if (i + 1 < count) {
                result.reportOptionWithoutFile = static_cast<int>(i);
            }
            continue;
        }
        const bool file = isOption(arguments[i], "/file");
        if (file || isOption(arguments[i], "/folder")) {
            if (valueFollows) {
                result.roles[++i] = file ? ArgumentRole::FilePath : ArgumentRole::FolderPath;
            } else if (result.sourceOptionWithoutPath < 0) {
                result.sourceOptionWithoutPath = static_cast<int>(i);
            }
        } else if (isOption(arguments[i], "/files") && filesOption < 0) {
            filesOption = static_cast<int>(i);
        }
    }
    // A "/files" that took no path is reported only when no "/file" or "/folder" without a path
    // was found first.
    if (filesOption >= 0 && !filesTookPath && result.sourceOptionWithoutPath < 0) {
        result.sourceOptionWithoutPath = filesOption;
    }
    return result;
}

std::vector<std::string> argumentsWithRole(const ArgumentList& arguments,
                                           const ArgumentRoles& roles, ArgumentRole role) {
    std::vector<std::string> tokens;
    // Stops at the shorter of the two lists, so roles built for other arguments cannot index past
    // the end.
    for (size_t i = 0; i < arguments.size() && i < roles.roles.size(); ++i) {
        if (roles.roles[i] == role) {
            tokens.push_back(arguments[i]);
        }
    }
    return tokens;
}
