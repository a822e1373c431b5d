#include "os/file_identity.h"

#include <sys/stat.h>

bool fileIdentity(const char* path, FileIdentity& identity) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return false;
    }
    identity.volume = static_cast<uint64_t>(status.st_dev);
    identity.index = static_cast<uint64_t>(status.st_ino);
    return true;
}
