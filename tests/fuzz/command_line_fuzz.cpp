// The command-line tokenizer and the option/path classification on arbitrary
// text: every token gets exactly one role, an option is never a path or a
// report file, the indexes the classification gives point at what they say,
// and tokens quoted back into a command line come out as they went in.
#include <cstdint>
#include <string>

#include "app/argument_roles.h"
#include "app/command_line.h"
#include "common/text_compare.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool isSourceOption(const std::string& token) {
    for (const char* option : {"/file", "/folder", "/files"}) {
        if (compareTextNoCase(token.c_str(), option) == 0) {
            return true;
        }
    }
    return false;
}

void checkRoles(const ArgumentList& arguments) {
    const ArgumentRoles roles = classifyArguments(arguments);
    check(roles.roles.size() == arguments.size());
    for (size_t i = 0; i < arguments.size(); ++i) {
        const bool option = isProgramOption(arguments[i].c_str());
        check(option == (roles.roles[i] == ArgumentRole::Option));
    }
    if (roles.reportFormat != 0) {
        const int index = roles.reportFileIndex;
        check(index >= 1 && static_cast<size_t>(index) < arguments.size());
        check(roles.roles[index] == ArgumentRole::ReportFile);
        check(reportOptionFormat(arguments[index - 1].c_str()) == roles.reportFormat);
    } else {
        check(roles.reportFileIndex == -1);
    }
    if (roles.reportOptionWithoutFile >= 0) {
        const size_t index = static_cast<size_t>(roles.reportOptionWithoutFile);
        check(index + 1 < arguments.size());
        check(reportOptionFormat(arguments[index].c_str()) != 0);
        check(isProgramOption(arguments[index + 1].c_str()));
    }
    if (roles.sourceOptionWithoutPath >= 0) {
        check(isSourceOption(arguments[static_cast<size_t>(roles.sourceOptionWithoutPath)]));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        // A command line as Windows hands it over.
        const std::string text(bytes.c_str());
        const ArgumentList arguments = parseCommandLine(text.c_str());
        for (const std::string& token : arguments) {
            check(token.find('"') == std::string::npos);
        }
        checkRoles(arguments);
        return 0;
    }
    // Tokens as the system splits them natively, one per zero byte.
    ArgumentList arguments;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
        arguments.push_back(bytes.substr(start, end - start));
    }
    arguments.push_back(bytes.substr(start));
    checkRoles(arguments);

    // Quoted back into one line, tokens without quotes or a leading space
    // (which quoting drops) come out unchanged.
    ArgumentList quotable;
    std::string line;
    for (const std::string& token : arguments) {
        if (token.find('"') == std::string::npos && (token.empty() || token[0] != ' ')) {
            quotable.push_back(token);
            line += "\"" + token + "\" ";
        }
    }
    check(parseCommandLine(line.c_str()) == quotable);
    return 0;
}
