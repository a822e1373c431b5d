/*
 * Gives each TempDir a new folder under the system temporary folder, named from the process id and
 * a counter. It builds paths and files inside it and, on destruction, deletes the whole tree
 * through the tempdir platform functions.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdio>

#include "support/temp_dir_platform.h"

using tempdir::kSeparator;
using tempdir::listFolder;
using tempdir::processId;
using tempdir::removeDir;
using tempdir::tempBase;

TempDir::TempDir() {
    // The counter is shared by every TempDir in the process, and the process id in the name keeps
    // parallel test processes apart. When makeDir fails, as it does for an existing name, the next
    // number is tried.
    static int counter = 0;
    for (;;) {
        root = tempBase() + "crumblewick-test-" + std::to_string(processId()) + "-" +
               std::to_string(counter++);
        if (tempdir::makeDir(root)) {
            break;
        }
    }
}

namespace {

void removeTree(const std::string& path) {
    // The path is tried as a file first. A folder is refused by removeFile, so it is emptied
    // recursively and then removed; a link is removed as removeFile documents.
    if (tempdir::removeFile(path)) {
        return;
    }
    for (const std::string& name : listFolder(path)) {
        if (name != "." && name != "..") {
            removeTree(path + kSeparator + name);
        }
    }
    removeDir(path);
}

}  // namespace

TempDir::~TempDir() {
    removeTree(root);
}

std::string TempDir::path(const std::string& name) const {
    return root + kSeparator + name;
}

std::vector<std::string> TempDir::entries() const {
    std::vector<std::string> names = listFolder(root);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const std::string& name) { return name == "." || name == ".."; }),
                names.end());
    // Sorting makes the result independent of the order the file system lists entries in.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempDir::makeDir(const std::string& name) {
    const std::string full = path(name);
    tempdir::makeDir(full);
    return full;
}

std::string TempDir::writeFile(const std::string& name, const std::string& bytes) {
    const std::string full = path(name);
    // Binary mode writes the bytes exactly, with no newline translation. If opening fails, the
    // path is still returned.
    FILE* file = std::fopen(full.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return full;
}
