/*
 * Checks paths that come from outside the program and splits the open dialog's selection buffer
 * into full paths. selectedFiles reads the first zero-terminated text as either the lone file or
 * the folder. It then joins the folder with each following name and passes every joined path
 * through isUsableOutsidePath.
 */
#include "app/outside_path.h"

#include <cstring>

bool isUsableOutsidePath(const char* path) {
    const size_t length = std::strlen(path);
    // A path of 259 characters passes and one of 260 fails.
    return length != 0 && length <= kMaxSourcePath && std::strpbrk(path, "?*") == nullptr;
}

namespace {

// The length of the text at `at`, or -1 when it is not terminated within
// the buffer.
long textLength(const char* buffer, size_t size, size_t at) {
    // Requires at <= size; at == size searches no bytes and gives -1.
    const void* end = std::memchr(buffer + at, '\0', size - at);
    return end == nullptr ? -1 : static_cast<const char*>(end) - (buffer + at);
}

}  // namespace

std::vector<std::string> selectedFiles(const char* buffer, size_t size, int& skipped) {
    std::vector<std::string> files;
    if (size == 0) {
        return files;
    }
    const long folderLength = textLength(buffer, size, 0);
    // An empty or unterminated first text yields no files and counts nothing as skipped.
    if (folderLength <= 0) {
        return files;
    }
    const std::string folder(buffer, static_cast<size_t>(folderLength));
    size_t at = static_cast<size_t>(folderLength) + 1;
    if (at >= size || buffer[at] == '\0') {
        // One file: the dialog gave its full path.
        if (isUsableOutsidePath(folder.c_str())) {
            files.push_back(folder);
        } else {
            ++skipped;
        }
        return files;
    }
    // A root folder such as "C:\" already ends in the separator, so no second one is added. "C:\"
    // and "a.txt" give "C:\a.txt", while "C:\dir" and "a.txt" give "C:\dir\a.txt".
    const bool endsWithSeparator = folder.back() == '\\';
    while (at < size && buffer[at] != '\0') {
        const long nameLength = textLength(buffer, size, at);
        // A name that is not terminated within size ends the walk without being counted as
        // skipped.
        if (nameLength < 0) {
            break;
        }
        std::string path = folder;
        if (!endsWithSeparator) {
            path += '\\';
        }
        path.append(buffer + at, static_cast<size_t>(nameLength));
        if (isUsableOutsidePath(path.c_str())) {
            files.push_back(path);
        } else {
            // skipped is only ever increased, never reset, so the caller's starting value is kept.
            ++skipped;
        }
        at += static_cast<size_t>(nameLength) + 1;
    }
    return files;
}
