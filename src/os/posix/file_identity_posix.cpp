#include "os/file_identity.h"

#include <sys/stat.h>

bool fileIdentity(const char* path, FileIdentity& identity) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return false;
    }
    identity.volume = static_cast<uint64_t>(status.st_dev);
    identity.index = static_cast<uint64_t>(status.st_ino);
    identity.size = static_cast<uint64_t>(status.st_size);
    return true;
}

// A stat is all an identity costs here, so there is nothing to rule out first.
bool isSameFile(const char* path, const FileIdentity& identity) {
    FileIdentity other;
    return fileIdentity(path, other) && other == identity;
}
