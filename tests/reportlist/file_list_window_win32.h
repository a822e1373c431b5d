/*
 * Builds a top-level window with a report-style list view child, wraps the list view in a
 * ListViewControl and hands it to a FileList, which inserts its columns into it. add makes records
 * whose digests, times and sizes are derived from a seed, and fill adds three of them and shows
 * them in the control. columnsShown and shownIds read back what the control shows. The window owns
 * the control object and tears down the items, the window and the control in that order.
 */
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hashing/file_list.h"
#include "os/clipboard_text.h"
#include "os/crypto_service.h"
#include "reportlist/list_view_control_win32.h"
#include "settings/app_options.h"

// The file list in a real list view inside a window of the test's own, as
// the main window holds it, with a few records made in memory.
class FileListWindow {
public:
    // options and clipboard are declared before list, so both are constructed before the list
    // receives them.
    FileListWindow() : list(options, platformCryptoService(), clipboard) {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        // The list view classes are registered before the list view window is created.
        InitCommonControlsEx(&controls);
        owner = CreateWindowExA(0, "STATIC", "File list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                760, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        listWindow = CreateWindowExA(0, WC_LISTVIEWA, "",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                                     740, 260, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        // Allocated here and deleted in the destructor; the list is initialised with it before its
        // columns are inserted and styled.
        control = new ListViewControl(listWindow);
        list.init(control);
        list.insertColumns();
        list.setExtendedStyle(kStyleFullRowSelect | kStyleHeaderDragDrop | kStyleGridLines, true);
    }
    ~FileListWindow() {
        // Items are released first, while the window and the control still exist; destroying the
        // owner also destroys its list view child.
        list.releaseItems();
        DestroyWindow(owner);
        delete control;
    }
    FileListWindow(const FileListWindow&) = delete;
    FileListWindow& operator=(const FileListWindow&) = delete;

    // A record with digests made from `seed`.
    FileItem& add(const std::string& path, uint8_t seed, uint64_t size) {
        FileItem item;
        item.setPath(path.c_str());
        // For seed 2 the MD5 bytes run 2, 3, 4 and so on, the SHA1 bytes 6, 7, 8 and so on, and
        // the CRC32 is 0x02040608.
        for (size_t i = 0; i < sizeof item.md5; ++i) {
            item.md5[i] = static_cast<uint8_t>(seed + i);
        }
        for (size_t i = 0; i < sizeof item.sha1; ++i) {
            item.sha1[i] = static_cast<uint8_t>(seed * 3 + i);
        }
        item.md5Ok = item.sha1Ok = 1;
        item.crc32 = 0x01020304u * seed;
        item.size = size;
        item.modified = 132000000000000000ull + seed;
        item.created = 131000000000000000ull + seed;
        // Returns the record the list holds, not the local copy, so fill's edits to the version
        // strings reach the list.
        return *static_cast<FileItem*>(list.addItem(item));
    }
    // Three records, shown in the control.
    void fill() {
        add("C:\\data\\alpha.txt", 1, 12);
        FileItem& tool = add("C:\\data\\tool.dll", 2, 4096);
        std::snprintf(tool.fileVersion, sizeof tool.fileVersion, "1.2.3.4");
        std::snprintf(tool.productVersion, sizeof tool.productVersion, "1, 2");
        add("C:\\data\\beta.bin", 3, 0);
        list.fillList(true);
    }

    // Width and display position of every column, as the control shows them.
    std::vector<std::pair<int, int>> columnsShown() {
        std::vector<std::pair<int, int>> shown;
        for (int c = 0; c < list.columnCount; ++c) {
            int width = -1;
            int position = -1;
            control->getColumn(c, width, position);
            shown.push_back({width, position});
        }
        return shown;
    }
    // The ids of the shown columns, left to right.
    std::vector<int> shownIds() {
        // Rebuilt first, so the ids match the control's current widths and order.
        list.rebuildVisibleColumns();
        return std::vector<int>(list.visibleColumns.begin(),
                                list.visibleColumns.begin() + list.visibleCount);
    }

    // Keeps the window on the screen for a look when the environment asks.
    static void holdForALook() {
        const char* hold = std::getenv("CRUMBLEWICK_HOLD_SECONDS");
        if (hold == nullptr) {
            return;
        }
        // The variable is read as whole seconds. A value atoi cannot read gives 0 and so no wait.
        const DWORD end = GetTickCount() + static_cast<DWORD>(std::atoi(hold)) * 1000;
        while (GetTickCount() < end) {
            MSG msg;
            // Messages are pumped every 50 ms, so the window keeps painting while it is held.
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            Sleep(50);
        }
    }

    class NoClipboard : public ClipboardTextSource {
    public:
        // Always reports that there is no clipboard text, leaving an empty string in out.
        bool readText(char* out, size_t capacity) override {
            (void)capacity;
            out[0] = '\0';
            return false;
        }
    };

    AppOptions options;
    NoClipboard clipboard;
    FileList list;
    HWND owner = nullptr;
    HWND listWindow = nullptr;
    ListViewControl* control = nullptr;
};
