#include "os/folder_search.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "os/posix/wildcard_match.h"

namespace {

struct SearchState {
    DIR* folder;
    std::string namePattern;
};

uint32_t attributesOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        return kAttributeDirectory;
    }
    if (S_ISREG(status.st_mode)) {
        return 0;
    }
    return kAttributeDevice;
}

// Attributes of one entry; the kind comes from the directory itself when the
// file system says it, so a plain listing costs no stat call per file.
uint32_t entryAttributes(DIR* folder, const dirent* entry) {
    switch (entry->d_type) {
        case DT_REG:
            return 0;
        case DT_DIR:
            return kAttributeDirectory;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK:
            return kAttributeDevice;
        default:
            break;
    }
    struct stat status;
    const int folderFd = dirfd(folder);
    if (fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return 0;
    }
    if (!S_ISLNK(status.st_mode)) {
        return attributesOf(status);
    }
    // A link counts as what it points to, marked as a link; a dangling one
    // as a plain file that will fail to open.
    if (fstatat(folderFd, entry->d_name, &status, 0) != 0) {
        return kAttributeReparsePoint;
    }
    return attributesOf(status) | kAttributeReparsePoint;
}

// False at the end, with `failure` 0, or when the listing fails, with its
// error code.
bool readMatching(SearchState& state, FolderEntry& entry, uint32_t& failure) {
    failure = 0;
    for (;;) {
        errno = 0;
        const dirent* found = readdir(state.folder);
        if (found == nullptr) {
            failure = static_cast<uint32_t>(errno);
            return false;
        }
        if (std::strlen(found->d_name) >= sizeof entry.name ||
            !wildcardMatch(state.namePattern.c_str(), found->d_name)) {
            continue;
        }
        entry.attributes = entryAttributes(state.folder, found);
        std::strcpy(entry.name, found->d_name);
        return true;
    }
}

}  // namespace

size_t walkPathLimit() {
    return PATH_MAX;
}

uint32_t fileAttributes(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0) {
        return kInvalidAttributes;
    }
    return attributesOf(status);
}

bool FolderSearch::first(const char* pattern, FolderEntry& entry) {
    close();
    failure = 0;
    const char* slash = std::strrchr(pattern, '/');
    std::string folder;
    if (slash == nullptr) {
        folder = ".";
    } else if (slash == pattern) {
        folder = "/";
    } else {
        folder.assign(pattern, static_cast<size_t>(slash - pattern));
    }
    DIR* opened = opendir(folder.c_str());
    if (opened == nullptr) {
        failure = static_cast<uint32_t>(errno);
        return false;
    }
    auto* search = new SearchState{opened, slash == nullptr ? pattern : slash + 1};
    state = search;
    if (!readMatching(*search, entry, failure)) {
        close();  // keeps `failure`
        return false;
    }
    return true;
}

bool FolderSearch::next(FolderEntry& entry) {
    if (state == nullptr) {
        return false;
    }
    return readMatching(*static_cast<SearchState*>(state), entry, failure);
}

void FolderSearch::close() {
    if (state != nullptr) {
        auto* search = static_cast<SearchState*>(state);
        closedir(search->folder);
        delete search;
        state = nullptr;
    }
}
