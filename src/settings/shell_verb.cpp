/*
 * Builds the texts of an Explorer verb: the command line, the verb record and its registry key
 * paths. Each builder either writes its whole text or leaves its output empty and returns false,
 * so a cut path or command is never used.
 */
#include "settings/shell_verb.h"

#include <cstdio>
#include <cstring>

const char kShellVerbName[] = "Crumblewick";

namespace {

// snprintf into `out`, or an empty `out` and false when the text was cut.
template <typename... Args>
bool formatWhole(char* out, size_t size, const char* format, Args... args) {
    if (size == 0) {
        return false;
    }
    // snprintf returns the length the full text needs, so a length of `size` or more means it was
    // cut.
    const int length = snprintf(out, size, format, args...);
    if (length < 0 || static_cast<size_t>(length) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool copyWhole(char* field, size_t size, const char* text) {
    const size_t length = strlen(text);
    if (length >= size) {
        field[0] = '\0';
        return false;
    }
    memcpy(field, text, length + 1);
    return true;
}

}  // namespace

bool formatVerbCommand(const char* programPath, char* out, size_t size) {
    // %%1 yields a literal %1 for the shell to replace with the clicked path; a program at
    // C:\x\a.exe gives "C:\x\a.exe" /file "%1".
    return formatWhole(out, size, "\"%s\" /file \"%%1\"", programPath);
}

bool makeShellVerb(const char* className, const char* command, ShellVerb& verb) {
    // The chain stops at the first text that does not fit, and all three fields are then emptied,
    // so no partly filled record is left.
    const bool whole = copyWhole(verb.className, sizeof verb.className, className) &&
                       copyWhole(verb.verbName, sizeof verb.verbName, kShellVerbName) &&
                       copyWhole(verb.command, sizeof verb.command, command);
    if (!whole) {
        verb.className[0] = '\0';
        verb.verbName[0] = '\0';
        verb.command[0] = '\0';
    }
    return whole;
}

bool verbKeyPath(const ShellVerb& verb, char* out, size_t size) {
    return formatWhole(out, size, "%s\\shell\\%s", verb.className, verb.verbName);
}

bool commandKeyPath(const ShellVerb& verb, char* out, size_t size) {
    return formatWhole(out, size, "%s\\shell\\%s\\command", verb.className, verb.verbName);
}
