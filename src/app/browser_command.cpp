/*
 * Pulls the program path out of a browser's registry open command, and in the second function
 * keeps it only when that path exists. browserPathFromCommand parses into a 1024-byte buffer of
 * its own, so a program of 1024 bytes or more fails there whatever `size` the caller gives. It
 * then checks that the path exists and copies it into `out`. Both functions clear `out` on failure
 * whenever `size` is not zero.
 */
#include "app/browser_command.h"

#include <cstring>

#include "os/path_exists.h"

bool browserProgramFromCommand(const char* command, char* out, size_t size) {
    if (size == 0) {
        return false;
    }
    out[0] = '\0';
    if (command[0] == '\0') {
        return false;
    }
    const char* begin = command;
    const char* end = nullptr;
    if (command[0] == '"') {
        begin = command + 1;
        end = std::strchr(begin, '"');
    } else {
        const char* lastBackslash = std::strrchr(command, '\\');
        if (lastBackslash == nullptr) {
            return false;
        }
        // The search for a space starts at the last backslash, so spaces in folder names stay part
        // of the program. For example, `C:\Program Files\Web\web.exe %1` ends at the space before
        // `%1`. With no space there, the whole value is the program.
        end = std::strchr(lastBackslash, ' ');
        if (end == nullptr) {
            end = command + std::strlen(command);
        }
    }
    if (end == nullptr) {
        return false;
    }
    const size_t length = static_cast<size_t>(end - begin);
    // `length` must leave room for the terminator: a 9-character program needs a `size` of at
    // least 10.
    if (length >= size) {
        return false;
    }
    std::memcpy(out, begin, length);
    out[length] = '\0';
    return true;
}

bool browserPathFromCommand(const char* command, char* out, size_t size) {
    char program[1024];
    if (size == 0 || !browserProgramFromCommand(command, program, sizeof program) ||
        !pathExists(program)) {
        if (size > 0) {
            out[0] = '\0';
        }
        return false;
    }
    // The program fitted in 1024 bytes but may still be longer than `size` - 1; strncpy then cuts
    // it and does not terminate it, so the next line does.
    std::strncpy(out, program, size - 1);
    out[size - 1] = '\0';
    return true;
}
