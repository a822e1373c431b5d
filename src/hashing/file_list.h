#pragma once

#include <cstdint>

#include "hashing/file_item.h"
#include "hashing/hash_engine.h"
#include "reportlist/report_list.h"

struct AppOptions;
class ClipboardTextSource;
class FileList;
class LoadProblems;
class StatusLine;

// The file list's engine: every 100 blocks of a file it shows how far the
// file is, so a large file shows progress without the display costing much.
class FileListHashEngine : public HashEngine {
public:
    FileListHashEngine(FileList& owner, CryptoService& crypto);
    void onProgress(const char* path, uint64_t bytesDone, uint64_t fileSize) override;

private:
    FileList& owner;
};

// The main list: FileItem records derived from the source paths, which each
// load run walks again; listed files are kept, new ones hashed, and files no
// longer found removed.
class FileList : public ReportList {
public:
    FileList(AppOptions& options, CryptoService& crypto, ClipboardTextSource& clipboard);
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
    void customDrawSubItem(ReportItem& item, CustomDrawInfo& draw) override;
    void reload() override;
    // The HTML report's head (title, credit line, and for one row per file
    // the table head) and foot, in the language file's charset and direction;
    // identical files keep their group colour in the cells.
    void writeHtmlHeader(ReportOutput& out, int format) override;
    void writeHtmlFooter(ReportOutput& out, int format) override;
    void getCellStyle(int format, int position, ReportItem& item, CellStyle& style) override;

    // Hashes one file and lists it, unless a live record has its path.
    void addFile(const char* path);
    // Appends every folder below `folder` to the source paths, depth first.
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

    char currentPath[kMaxPathLength] = {};
    uint32_t blockCounter = 0;
    int32_t stopRequested = 0;
    StatusLine* statusLine = nullptr;
    LoadProblems* loadProblems = nullptr;
    AppOptions& options;
    FileListHashEngine engine;

private:
    void walkFiles(class FolderWalker& walker);

    ClipboardTextSource& clipboard;
};
