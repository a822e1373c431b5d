/*
 * Fills a record's times, size and, when asked, version strings from a status the caller already
 * has or from a fresh read of the file.
 */
#include "hashing/file_info.h"

#include "os/file_status.h"
#include "os/version_resource.h"

void fillFileInfo(FileItem& item, bool extractVersion, const FileStatus* known) {
    FileStatus status;
    if (known != nullptr) {
        status = *known;
    }
    // A failed read leaves these fields as they were.
    if (known != nullptr || readFileStatus(item.path.c_str(), status)) {
        item.created = status.created;
        item.modified = status.modified;
        item.size = status.size;
    }
    if (extractVersion) {
        readVersionStrings(item.path.c_str(), item.fileVersion, item.productVersion,
                           sizeof item.fileVersion);
    }
}
