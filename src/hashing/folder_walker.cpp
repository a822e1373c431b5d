#include "hashing/folder_walker.h"

#include <cstring>

#include "common/ansi_text.h"
#include "os/system_error.h"

namespace {

// Length of the text before its last separator, or -1 without one. A '\'
// that is the second byte of a double-byte character is no separator.
long lastSeparator(const char* text) {
    long found = -1;
    for (const char* at = text; *at != '\0';) {
        const size_t step = ansiCharLength(at);
        if (step == 1 && isPathSeparator(*at)) {
            found = at - text;
        }
        at += step;
    }
    return found;
}

bool endsWithSeparator(const char* text) {
    const long last = lastSeparator(text);
    return last >= 0 && text[last + 1] == '\0';
}

// Copies `text` whole, or gives false with `out` empty when it reaches `limit`.
bool copyWhole(const char* text, char* out, size_t limit) {
    const size_t length = std::strlen(text);
    if (length >= limit || length >= kWalkBufferSize) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, text, length + 1);
    return true;
}

}  // namespace

bool joinPath(const char* folder, const char* name, char* out, size_t limit) {
    const size_t folderLength = std::strlen(folder);
    const bool addSeparator = folderLength > 0 && !endsWithSeparator(folder);
    const size_t total = folderLength + (addSeparator ? 1 : 0) + std::strlen(name);
    if (total >= limit || total >= kWalkBufferSize) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, folder, folderLength);
    size_t at = folderLength;
    if (addSeparator) {
        out[at++] = folderSeparator();
    }
    std::strcpy(out + at, name);
    return true;
}

void FolderWalker::openFolder(const char* folder) {
    close();
    // A folder too long to search is never cut to another folder's name.
    if (!copyWhole(folder, directory, walkPathLimit()) ||
        !joinPath(folder, "*.*", pattern, walkPathLimit())) {
        openFailure = pathTooLongError();
    }
}

void FolderWalker::openPattern(const char* patternText) {
    close();
    if (!copyWhole(patternText, pattern, walkPathLimit())) {
        openFailure = pathTooLongError();
    }
    // A pattern right under the root ("/name*", "\\name*") keeps the root as
    // its folder, or the entries would be joined to nothing and name files
    // of the current folder.
    const long last = lastSeparator(pattern);
    const size_t length = last < 0 ? 0 : (last == 0 ? 1 : static_cast<size_t>(last));
    std::memcpy(directory, pattern, length);
    directory[length] = '\0';
}

bool FolderWalker::next() {
    if (openFailure != 0) {
        fullPath[0] = '\0';
        return false;
    }
    const bool found = started ? search.next(entry) : search.first(pattern, entry);
    started = true;
    if (!found) {
        search.close();
        fullPath[0] = '\0';
        return false;
    }
    joinPath(directory, entry.name, fullPath, walkPathLimit());
    return true;
}

void FolderWalker::close() {
    search.close();
    started = false;
    openFailure = 0;
}
