#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "hashing/file_item.h"
#include "hashing/folder_walker.h"
#include "hashing/hash_engine.h"
#include "hashing/load_problems.h"
#include "hashing/read_ahead.h"
#include "reportlist/report_list.h"

struct AppOptions;
class ClipboardTextSource;
class FileList;
class StatusLine;

// The file list's engine: every 100 blocks of a file it shows how far the
// file is, so a large file shows progress without the display costing much.
class FileListHashEngine : public HashEngine {
public:
    FileListHashEngine(FileList& owner, CryptoService& crypto, InputFileSource& files);
    void onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize) override;

private:
    FileList& owner;
};

// The main list: FileItem records derived from the source paths, which each
// load run walks again; listed files are kept, new ones hashed, and files no
// longer found removed.
class FileList : public ReportList {
public:
    FileList(AppOptions& options, CryptoService& crypto, ClipboardTextSource& clipboard,
             InputFileSource& files = platformInputFiles());
    FileList();

    // Sets up the columns and the list's settings; `control` may be none for
    // a list that only writes reports.
    void init(ListControl* control);

    size_t itemSize() override { return sizeof(FileItem); }
    ItemCopy itemCopy() override { return copyItemInto<FileItem>; }
    int getItemImage(ReportItem& item) override;
    void onItemAdded() override;
    const char* statusFormat() override;
    bool sameItem(ReportItem& a, ReportItem& b) override;
    bool itemKey(ReportItem& item, uint64_t& key) override;
    bool isSearchableColumn(int) override { return true; }
    // Digests in the letter case this list's options ask for.
    const char* cellText(ReportItem& item, int column, char* buffer) override;
    void customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) override;
    void reload() override;
    // The HTML report's head (title, credit line, and for one row per file
    // the table head) and foot, in the language file's charset and direction;
    // identical files keep their group colour in the cells.
    void writeHtmlHeader(ReportOutput& out, int format) override;
    void writeHtmlFooter(ReportOutput& out, int format) override;
    void getCellStyle(int format, int position, ReportItem& item, CellStyle& style) override;

    // Hashes one file and lists it, unless a live record has its path. A file
    // that cannot be opened or read to its end, or whose path does not fit a
    // record, is left out and told to loadProblems.
    void addFile(const char* path);
    // Appends every folder below `folder` to the source paths, depth first,
    // each folder before the folders below it. The walk keeps its place on
    // the heap, so only the length of a path bounds the depth.
    void addSubFolders(const char* folder);
    void addFolder(const char* folder, bool withSubFolders);
    void fillFileInfo(FileItem& item);
    void markIdenticals();
    void markClipboardHash();
    // Drops every record, as a full reload does before it walks the sources.
    void clearItems();

    FileItem* fileAt(int index) const { return static_cast<FileItem*>(itemAt(index)); }
    // The text shown for progress, for tests and the window alike.
    void showStatus(const char* text);

    char currentPath[kWalkBufferSize] = {};
    uint32_t blockCounter = 0;
    int32_t stopRequested = 0;
    StatusLine* statusLine = nullptr;
    // Told about each source, folder and file a load leaves out; none in the
    // window, which leaves them out silently.
    LoadProblems* loadProblems = nullptr;
    AppOptions& options;
    FileListHashEngine engine;
    // Whether load runs read and hash ahead on a second thread; the records,
    // progress and messages are the same either way.
    bool readAheadEnabled = readAheadWanted();

private:
    // A file or left-out notice the walk has met and the run not yet
    // recorded, while the worker reads ahead.
    struct Walked {
        std::string path;
        bool isLeftOut;
        uint32_t errorCode;
        bool queued;    // the worker reads it
        size_t source;  // the index of the source whose walk met it
    };

    void walkFiles(FolderWalker& walker);
    // Walks one source: a pattern, a folder, or a single file.
    void walkSource(FolderWalker& walker, const std::string& source);
    void leftOut(const char* path, uint32_t errorCode);
    // What the walk meets goes through these: recorded at once, or after
    // the files walked before it when a worker reads ahead.
    void loadFile(const char* path);
    void noteLeftOut(const char* path, uint32_t errorCode);
    void recordOldestWalked();
    void recordAllWalked();
    // addFile, with the blocks from `ahead` when the worker read the file.
    void recordFile(const char* path, ReadAhead* ahead);

    std::unique_ptr<ReadAhead> readAhead;
    std::deque<Walked> walked;
    size_t walkingSource = 0;
    bool listedBeforeRun = false;
    // After a Stop while recording a file of an earlier source than the one
    // walked: the source the run goes on with, as a walk alone would have;
    // 0 when none.
    size_t resumeSource = 0;

    ClipboardTextSource& clipboard;
};
