/*
 * POSIX versions of TempDir's platform functions, built on mkdir, rmdir, lstat and unlink, getpid
 * and readdir.
 */
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_dir_platform.h"

namespace tempdir {

const char kSeparator = '/';

std::string tempBase() {
    const char* dir = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The separator is added only when missing, so
    // "/tmp" and "/tmp/" both give "/tmp/".
    std::string base = dir != nullptr && *dir != '\0' ? dir : "/tmp";
    return base.back() == '/' ? base : base + '/';
}

bool makeDir(const std::string& path) {
    // Mode 0700 limits the folder to its owner. mkdir fails on an existing path, which TempDir's
    // constructor relies on to move to the next name.
    return mkdir(path.c_str(), 0700) == 0;
}

bool removeDir(const std::string& path) {
    return rmdir(path.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    struct stat status;
    // lstat looks at a link itself, so a link to a folder is unlinked rather than treated as a
    // folder.
    return lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
           unlink(path.c_str()) == 0;
}

int processId() {
    return static_cast<int>(getpid());
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    // A folder that cannot be opened lists as empty.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            names.push_back(entry->d_name);
        }
        closedir(dir);
    }
    return names;
}

}  // namespace tempdir
