/*
 * Turns the command line into an ArgumentList and looks options up in it. parseCommandLine scans
 * the text once. `collecting` marks that a token has begun, even an empty quoted one, and `quoted`
 * decides whether a space ends the token. argumentsFromArgv takes the system's split instead.
 * findArgument and argumentAt work on either list.
 */
#include "app/command_line.h"

#include "common/text_compare.h"

ArgumentList parseCommandLine(const char* text) {
    ArgumentList arguments;
    std::string token;
    bool collecting = false;
    bool quoted = false;
    // Example: `a "b c"d` gives "a", then with quoting on "b c", and the unquoted "d" joins it,
    // giving "b cd".
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == ' ' && !quoted) {
            if (collecting) {
                arguments.push_back(token);
                token.clear();
                collecting = false;
            }
        } else if (*c == '"') {
            quoted = !quoted;
            collecting = true;
        } else if (*c == ' ' && token.empty()) {
            // Leading blanks inside quotes are dropped.
            collecting = true;
        } else {
            token += *c;
            collecting = true;
        }
    }
    // A token still open at the end is kept only when it holds text, so a trailing `""` gives no
    // token, unlike one followed by a space.
    if (!token.empty()) {
        arguments.push_back(token);
    }
    return arguments;
}

ArgumentList argumentsFromArgv(int argc, char** argv) {
    ArgumentList arguments;
    // Starts at 1 to skip argv[0], the program's own name.
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(argv[i]);
    }
    return arguments;
}

int findArgument(const ArgumentList& arguments, const char* option) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (compareTextNoCase(arguments[i].c_str(), option) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* argumentAt(const ArgumentList& arguments, int index) {
    if (index < 0 || static_cast<size_t>(index) >= arguments.size()) {
        return "";
    }
    // The pointer stays valid only while the list and that token are unchanged.
    return arguments[static_cast<size_t>(index)].c_str();
}
