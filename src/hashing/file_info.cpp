#include "hashing/file_info.h"

#include "os/file_status.h"
#include "os/version_resource.h"

void fillFileInfo(FileItem& item, bool extractVersion) {
    FileStatus status;
    if (readFileStatus(item.path, status)) {
        item.created = status.created;
        item.modified = status.modified;
        item.size = status.size;
    }
    // An executable's headers alone take more than this, so a smaller file
    // cannot hold a version resource and is not opened a second time.
    constexpr uint64_t kSmallestExecutable = 64;
    if (extractVersion && item.size >= kSmallestExecutable) {
        readVersionStrings(item.path, item.fileVersion, item.productVersion,
                           sizeof item.fileVersion);
    }
}
