#include "hashing/file_list.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "hashing/clipboard_marks.h"
#include "hashing/file_columns.h"
#include "hashing/file_info.h"
#include "hashing/file_text.h"
#include "hashing/folder_walker.h"
#include "hashing/identical_marks.h"
#include "hashing/status_line.h"
#include "lang/string_cache.h"
#include "os/clipboard_text.h"
#include "common/path_compare.h"
#include "os/shell_icon.h"
#include "os/system_error.h"
#include "resource_ids.h"
#include "settings/app_options.h"

namespace {

constexpr size_t kStatusTextSize = 1024;
constexpr uint32_t kBlocksPerProgressText = 100;
constexpr uint32_t kHashListTitle = 8;
constexpr int kMinGrowStep = 64;
// How many walked files may wait to be recorded; with the worker's slots this
// bounds what a run holds, whatever the number or size of the files.
constexpr size_t kWalkedAhead = 32;
static_assert(kWalkedAhead < ReadAhead::kSlots, "a slot for every walked file");
// How many files the worker may have still to read before this thread takes
// the next ones itself.
constexpr size_t kWorkerBacklog = 8;

}  // namespace

FileListHashEngine::FileListHashEngine(FileList& owner, CryptoService& crypto,
                                       InputFileSource& files)
    : HashEngine(crypto, files), owner(owner) {}

void FileListHashEngine::onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize) {
    if (++owner.blockCounter % kBlocksPerProgressText != 0) {
        return;
    }
    // A file that grew while it was read can have a size of 0 here.
    const uint64_t percent = fileSize == 0 ? 0 : bytesDone * 100 / fileSize;
    char text[kStatusTextSize];
    std::snprintf(text, sizeof text, getFormatString(IDS_LOADING_PERCENT),
                  static_cast<int>(percent), path);
    owner.showStatus(text);
}

FileList::FileList(AppOptions& options, CryptoService& crypto, ClipboardTextSource& clipboard,
                   InputFileSource& files)
    : options(options), engine(*this, crypto, files), clipboard(clipboard) {}

FileList::FileList() : FileList(appOptions(), platformCryptoService(), systemClipboardText()) {}

void FileList::init(ListControl* control) {
    initColumns(control, kFileColumns, kFileColumnCount, 1);
    reportTitleId = kHashListTitle;
    useSystemIcons = true;
    growStep = kMinGrowStep;
    reuseFreeSlots = true;
}

int FileList::getItemImage(ReportItem& item) {
    return shellIconIndex(static_cast<FileItem&>(item).path.c_str());
}

void FileList::showStatus(const char* text) {
    if (statusLine != nullptr) {
        statusLine->show(text);
    }
}

void FileList::onItemAdded() {
    char text[kStatusTextSize];
    std::snprintf(text, sizeof text, statusFormat(), currentPath);
    showStatus(text);
}

const char* FileList::statusFormat() {
    return getFormatString(IDS_LOADING);
}

// One record per file as the platform names files: natively "README" and
// "readme" are two files and two records.
const char* FileList::cellText(ReportItem& item, int column, char* buffer) {
    return static_cast<FileItem&>(item).columnText(column, buffer,
                                                   options.showHashesInUpperCase != 0);
}

bool FileList::sameItem(ReportItem& a, ReportItem& b) {
    return samePath(static_cast<FileItem&>(a).path.c_str(), static_cast<FileItem&>(b).path.c_str());
}

bool FileList::itemKey(ReportItem& item, uint64_t& key) {
    key = pathKey(static_cast<FileItem&>(item).path.c_str());
    return true;
}

void FileList::customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) {
    const FileItem& file = static_cast<FileItem&>(item);
    if (options.markHashInClipboard && file.clipMatch != 0) {
        draw.textColour = kMarkedTextColour;
        draw.backgroundColour = kClipboardMatchColour;
    }
    // The group colour wins when a row has both marks.
    if (options.markIdenticals && file.identicalGroup != 0) {
        draw.textColour = kMarkedTextColour;
        draw.backgroundColour = groupColour(file.identicalGroup);
    }
}

void FileList::clearItems() {
    // The rows go with the records; the columns and their layout stay.
    if (listControl != nullptr) {
        for (int row = listControl->rowCount() - 1; row >= 0; --row) {
            listControl->deleteRow(row);
        }
    }
    releaseItems();
}

void FileList::leftOut(const char* path, uint32_t errorCode) {
    if (loadProblems != nullptr) {
        loadProblems->onLeftOut(path, errorCode);
    }
}

namespace {

// The path of the walker's entry as it would have been, for telling about an
// entry whose path is too long to walk.
std::string entryPath(const FolderWalker& walker) {
    std::string path = walker.directory;
    if (!path.empty() && !isPathSeparator(path.back())) {
        path += folderSeparator();
    }
    return path + walker.name();
}

}  // namespace

void FileList::walkFiles(FolderWalker& walker) {
    while (walker.next()) {
        // A FIFO, socket or device would block or never end: never opened.
        if ((walker.attributes() & (kAttributeDirectory | kAttributeDevice)) == 0) {
            if (walker.fullPath[0] == '\0') {
                noteLeftOut(entryPath(walker).c_str(), pathTooLongError());
            } else {
                loadFile(walker.fullPath);
            }
        }
        if (stopRequested != 0) {
            break;
        }
    }
}

void FileList::walkSource(FolderWalker& walker, const std::string& source) {
    const char* name = fileNamePart(source.c_str());
    const bool isPattern = std::strpbrk(name, "?*") != nullptr;
    const uint32_t attributes = isPattern ? kInvalidAttributes : fileAttributes(source.c_str());
    const bool found = attributes != kInvalidAttributes;
    if (isPattern || (found && (attributes & kAttributeDirectory) != 0)) {
        if (isPattern) {
            walker.openPattern(source.c_str());
        } else {
            walker.openFolder(source.c_str());
        }
        walkFiles(walker);
        if (stopRequested == 0 && walker.error() != 0) {
            noteLeftOut(source.c_str(), walker.error());
        }
    } else if (!found || (attributes & kAttributeDevice) == 0) {
        // A file no longer found keeps its record in an incremental run;
        // addFile tells when it has none.
        loadFile(source.c_str());
    }
    walker.close();
}

void FileList::reload() {
    stopRequested = 0;
    for (int i = 0; i < itemCount(); ++i) {
        itemAt(i)->seen = 0;
    }
    // A run that starts with no records meets a listed file only when the
    // walk meets its path twice; that one is recorded from the first.
    listedBeforeRun = itemCount() != 0;
    if (readAheadEnabled) {
        readAhead.reset(new (std::nothrow) ReadAhead(engine.cryptoService(), engine.inputFiles()));
        if (readAhead && !readAhead->running()) {
            readAhead.reset();
        }
    }
    FolderWalker walker;
    // Handlers run while files are hashed may append sources; the same run
    // walks them, when recording what was walked before has ended.
    resumeSource = 0;
    for (size_t i = 0;; ++i) {
        walkingSource = i;
        if (i == options.sourcePaths.size()) {
            recordAllWalked();
        }
        if (resumeSource == 0 && i < options.sourcePaths.size()) {
            // Copied, since the list may move.
            walkSource(walker, std::string(options.sourcePaths[i]));
        }
        // The walk ran ahead of a file that was stopped: the sources after
        // that file's are walked again, now without the worker, so a stopped
        // run touches them exactly as it would have alone.
        if (resumeSource != 0) {
            i = resumeSource - 1;
            resumeSource = 0;
        } else if (i >= options.sourcePaths.size()) {
            break;
        }
    }
    // The worker never outlives its run.
    readAhead.reset();
    // A stopped walk did not look at every file again, so a record it did
    // not meet is no sign that its file is gone: only a completed run
    // removes records.
    if (stopRequested == 0) {
        for (int i = 0; i < itemCount(); ++i) {
            if (itemAt(i)->seen == 0) {
                removeItem(i);
            }
        }
    }
    markIdenticals();
    markClipboardHash();
    if (statusLine != nullptr) {
        statusLine->finish();
    }
}

void FileList::loadFile(const char* path) {
    if (!readAhead) {
        addFile(path);
        return;
    }
    Walked entry{path, false, 0, false, walkingSource};
    FileItem probe;
    // A listed file is not read again, as addFile does. When the worker is
    // behind, this thread reads the file itself when its turn comes, so both
    // threads stay busy on many small files.
    if (probe.setPath(path) && (!listedBeforeRun || findSameItem(probe) == nullptr) &&
        readAhead->backlog() < kWorkerBacklog) {
        readAhead->queue(entry.path);
        entry.queued = true;
    }
    walked.push_back(std::move(entry));
    if (walked.size() >= kWalkedAhead) {
        recordOldestWalked();
    }
}

void FileList::noteLeftOut(const char* path, uint32_t errorCode) {
    if (walked.empty()) {
        leftOut(path, errorCode);
        return;
    }
    walked.push_back(Walked{path, true, errorCode, false, walkingSource});
}

void FileList::recordOldestWalked() {
    const Walked entry = std::move(walked.front());
    walked.pop_front();
    if (entry.isLeftOut) {
        leftOut(entry.path.c_str(), entry.errorCode);
        return;
    }
    recordFile(entry.path.c_str(), entry.queued ? readAhead.get() : nullptr);
    if (stopRequested != 0) {
        // A stopped walk goes no further: what it met after this file is
        // dropped unread, and the run goes on without the worker from the
        // next source, as it would have alone.
        walked.clear();
        readAhead.reset();
        if (entry.source != walkingSource) {
            resumeSource = entry.source + 1;
        }
    }
}

void FileList::recordAllWalked() {
    while (!walked.empty()) {
        recordOldestWalked();
    }
}

void FileList::addFile(const char* path) {
    recordFile(path, nullptr);
}

void FileList::recordFile(const char* path, ReadAhead* ahead) {
    std::snprintf(currentPath, sizeof currentPath, "%s", path);
    onItemAdded();

    FileItem item;
    // Never cut: a cut path would name another file, or merge with one.
    const bool pathFits = item.setPath(path);
    ReportItem* same = pathFits ? findSameItem(item) : nullptr;
    // What the worker read of a file not hashed here is passed over.
    if ((!pathFits || same != nullptr) && ahead != nullptr) {
        ahead->skipFile();
    }
    if (!pathFits) {
        leftOut(path, pathTooLongError());
        return;
    }
    if (same != nullptr) {
        same->seen = 1;
        return;
    }
    blockCounter = 0;
    item.seen = 1;
    if (ahead != nullptr) {
        engine.hashReadAhead(path, stopRequested, item, *ahead);
    } else {
        engine.hashFile(path, stopRequested, item);
    }
    if (stopRequested != 0) {
        return;
    }
    if (item.md5Ok == 0 && item.sha1Ok == 0) {
        if (engine.lastFailed()) {
            leftOut(path, engine.lastFailure());
        }
        return;
    }
    // Only an executable can hold a version resource; the engine saw whether
    // this file starts like one, which spares every other file a second open.
    FileStatus opened;
    const bool openedKnown = engine.lastOpenedStatus(opened);
    ::fillFileInfo(item, options.extractFileVersion != 0 && engine.lastFileMayBeExecutable(),
                   openedKnown ? &opened : nullptr);
    // Every growth copies the whole store: growing by the current count keeps
    // a load of n files at O(n) copies where fixed steps of 64 cost O(n^2).
    growStep = itemCount() > kMinGrowStep ? itemCount() : kMinGrowStep;
    addItem(item);
}

void FileList::fillFileInfo(FileItem& item) {
    ::fillFileInfo(item, options.extractFileVersion != 0);
}

namespace {

// One folder's subfolders in the order the folder gives them, and how many
// of them the walk has taken.
struct SubFolders {
    std::vector<std::string> paths;
    std::vector<bool> enter;
    size_t taken = 0;
};

}  // namespace

void FileList::addSubFolders(const char* folder) {
    // Each folder is listed whole and its search closed before the walk goes
    // down, so a deep tree holds neither stack nor open searches per level.
    FolderWalker walker;
    std::vector<SubFolders> levels;
    auto list = [&](const char* path) {
        SubFolders below;
        walker.openFolder(path);
        while (walker.next()) {
            const char* name = walker.name();
            if ((walker.attributes() & kAttributeDirectory) == 0 || std::strcmp(name, ".") == 0 ||
                std::strcmp(name, "..") == 0) {
                continue;
            }
            if (walker.fullPath[0] == '\0') {
                leftOut(entryPath(walker).c_str(), pathTooLongError());
                continue;
            }
            below.paths.push_back(walker.fullPath);
            // A link or junction may lead back up the tree: listed, never entered.
            below.enter.push_back((walker.attributes() & kAttributeReparsePoint) == 0);
        }
        if (walker.error() != 0) {
            leftOut(path, walker.error());
        }
        walker.close();
        levels.push_back(std::move(below));
    };
    list(folder);
    while (!levels.empty()) {
        SubFolders& level = levels.back();
        if (level.taken == level.paths.size()) {
            levels.pop_back();
            continue;
        }
        const size_t index = level.taken++;
        // Copied: listing the folder below may move `level`.
        const std::string path = level.paths[index];
        options.sourcePaths.push_back(path);
        if (level.enter[index]) {
            list(path.c_str());
        }
    }
}

void FileList::addFolder(const char* folder, bool withSubFolders) {
    options.sourcePaths.push_back(folder);
    if (withSubFolders) {
        addSubFolders(folder);
    }
}

namespace {

std::vector<FileItem*> allSlots(FileList& list) {
    std::vector<FileItem*> items(static_cast<size_t>(list.itemCount()));
    for (int i = 0; i < list.itemCount(); ++i) {
        items[static_cast<size_t>(i)] = list.fileAt(i);
    }
    return items;
}

}  // namespace

void FileList::markIdenticals() {
    const std::vector<FileItem*> items = allSlots(*this);
    markIdenticalGroups(items.data(), items.size());
}

void FileList::markClipboardHash() {
    if (!options.markHashInClipboard) {
        return;
    }
    const std::vector<FileItem*> items = allSlots(*this);
    markClipboardHashes(items.data(), items.size(), clipboard);
}
