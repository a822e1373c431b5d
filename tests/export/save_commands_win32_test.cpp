#include "export/save_commands_win32.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "export/report_fixture.h"
#include "export/report_format.h"
#include "export/report_writer.h"
#include "support/shown_error.h"
#include "hashing/file_list.h"
#include "lang/string_cache.h"
#include "os/crypto_service.h"
#include "os/safe_file_writer.h"
#include "os/system_error.h"
#include "reportlist/list_view_control_win32.h"
#include "resource_ids.h"
#include "settings/app_options.h"
#include "settings/config_store.h"
#include "support/own_windows_win32.h"
#include "support/temp_dir.h"
#include "support/fake_clipboard.h"
#include "support/test_bytes.h"

namespace {

// A writer whose every write fails as a full disk would.
class FailingWriter : public SafeFileWriter {
protected:
    bool writeBytes(FileHandle, const char*, size_t) override {
        setLastErrorCode(ERROR_HANDLE_DISK_FULL);
        return false;
    }
};

// Answers the save dialog of this process from another thread as a user
// would: reads the filter it starts at, picks a filter, types the name and
// presses Save (or Cancel), while the test's thread sits in the dialog.
class SaveDialogUser {
public:
    SaveDialogUser(std::string name, int filter, bool cancel = false)
        : name(std::move(name)), filter(filter), cancel(cancel) {
        worker = std::thread([this] { run(); });
    }
    ~SaveDialogUser() { worker.join(); }

    bool found = false;
    int shownFilter = 0;
    int filterCount = 0;
    std::vector<std::string> filterTexts;
    std::string title;

private:
    static BOOL CALLBACK findSaveButton(HWND child, LPARAM context) {
        char className[16] = "";
        GetClassNameA(child, className, sizeof className);
        if (GetDlgCtrlID(child) == IDOK && lstrcmpiA(className, "Button") == 0) {
            *reinterpret_cast<HWND*>(context) = child;
            return FALSE;
        }
        return TRUE;
    }

    void run() {
        HWND dialog = waitForProcessDialog(GetCurrentProcessId(), cmb1, 20000);
        if (dialog == nullptr) {
            return;
        }
        found = true;
        char text[512] = "";
        GetWindowTextA(dialog, text, sizeof text);
        title = text;
        HWND combo = GetDlgItem(dialog, cmb1);
        shownFilter = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)) + 1;
        filterCount = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < filterCount; ++i) {
            text[0] = '\0';
            if (SendMessageA(combo, CB_GETLBTEXTLEN, i, 0) < static_cast<LRESULT>(sizeof text)) {
                SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            }
            filterTexts.push_back(text);
        }
        if (cancel) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return;
        }
        if (filter != 0) {
            SendMessageA(combo, CB_SETCURSEL, filter - 1, 0);
            // What a click in the list sends: the change, then its confirmation.
            for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK}) {
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, code),
                             reinterpret_cast<LPARAM>(combo));
            }
        }
        HWND nameBox = GetDlgItem(dialog, edt1);
        if (nameBox == nullptr) {
            nameBox = GetDlgItem(dialog, cmb13);
        }
        SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
        HWND save = nullptr;
        EnumChildWindows(dialog, findSaveButton, reinterpret_cast<LPARAM>(&save));
        PostMessageA(save, BM_CLICK, 0, 0);
    }

    std::string name;
    int filter;
    bool cancel;
    std::thread worker;
};

// A test program's window with a report-view list holding a file list of
// four files, as the main window holds its list.
class SaveCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&controls);
        owner = CreateWindowExA(0, "STATIC", "Save commands", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20,
                                20, 700, 260, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(owner, nullptr);
        listWindow = CreateWindowExA(0, WC_LISTVIEWA, "",
                                     WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                                     680, 220, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(listWindow, nullptr);
        control = new ListViewControl(listWindow);
        list = new FileList(appOptions(), platformCryptoService(), clipboard);
        list->init(control);
        list->insertColumns();
        add(list, "C:\\data\\a.txt", 1, 30);
        add(list, "C:\\data\\b.txt", 2, 10);
        add(list, "C:\\data\\c.txt", 3, 20);
        add(list, "C:\\data\\d.txt", 4, 40);
        list->fillList(true);
        appOptions().showHashesInUpperCase = 0;
    }
    void TearDown() override {
        appOptions().showHashesInUpperCase = 0;
        if (owner != nullptr) {
            DestroyWindow(owner);
        }
        delete list;
        delete control;
    }

    static void add(FileList* to, const char* path, uint8_t seed, uint64_t size) {
        FileItem item;
        item.setPath(path);
        for (size_t i = 0; i < sizeof item.md5; ++i) {
            item.md5[i] = static_cast<uint8_t>(seed * 16 + i);
        }
        for (size_t i = 0; i < sizeof item.sha1; ++i) {
            item.sha1[i] = static_cast<uint8_t>(seed * 7 + i * 11);
        }
        item.md5Ok = item.sha1Ok = 1;
        item.crc32 = 0x01020304u * seed;
        item.size = size;
        to->addItem(item);
    }

    // The item's file name, or "" for a row without an item.
    std::string nameOfRow(int row) {
        ReportItem* item = list->itemOfRow(row);
        return item == nullptr ? "" : static_cast<FileItem*>(item)->path.substr(8);
    }
    int rowOf(const std::string& name) {
        for (int row = 0; row < list->rowCount(); ++row) {
            if (nameOfRow(row) == name) {
                return row;
            }
        }
        return -1;
    }
    void select(const std::vector<std::string>& names) {
        list->deselectAll();
        for (const std::string& name : names) {
            list->setRowState(rowOf(name), kRowSelected, kRowSelected);
        }
    }
    // Shows only `ids`, in that order.
    void showColumns(const std::vector<int>& ids) {
        ASSERT_TRUE(list->applyLayout(layoutShowing(list->layout, ids)));
    }

    // The command-line report of the named files, in that order, under the
    // window list's layout.
    std::string reference(const std::vector<std::string>& names, int format) {
        list->captureLayout();
        FileList other(appOptions(), platformCryptoService(), clipboard);
        other.init(nullptr);
        EXPECT_TRUE(other.applyLayout(list->layout));
        for (const std::string& name : names) {
            other.addItem(*list->itemOfRow(rowOf(name)));
        }
        const std::string path = dir.path("reference.out");
        EXPECT_TRUE(writeAllItems(other, path.c_str(), format));
        const std::string bytes = readFileBytes(path);
        DeleteFileA(path.c_str());
        return bytes;
    }

    std::string clipboardText() {
        if (!OpenClipboard(owner)) {
            return "<cannot open>";
        }
        std::string text = "<none>";
        HANDLE data = GetClipboardData(CF_TEXT);
        if (data != nullptr) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
    void putClipboard(const char* text) {
        ASSERT_TRUE(OpenClipboard(owner));
        EmptyClipboard();
        const size_t size = lstrlenA(text) + 1;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), text, size);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }

    NoClipboard clipboard;
    HWND owner = nullptr;
    HWND listWindow = nullptr;
    ListViewControl* control = nullptr;
    FileList* list = nullptr;
    TempDir dir;
};

TEST(FilterListTest, BuildsEachFilterAsDisplayTextAndPatternEndedByAZeroByte) {
    const std::string longDescription(1100, 'd');
    const FileFilter two[] = {{"Text", "*.txt"}, {"Web page", "*.htm;*.html"}};
    const FileFilter one[] = {{"Text", "*.txt"}};
    const FileFilter tooLong[] = {{longDescription.c_str(), "*.x"}};
    struct Case {
        const char* what;
        const FileFilter* filters;
        int count;
        size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"empty list", nullptr, 0, 64, std::string("\0\0", 2)},
        {"one filter", one, 1, 64, std::string("Text (*.txt)\0*.txt\0\0", 20)},
        {"two filters", two, 2, 64,
         std::string("Text (*.txt)\0*.txt\0Web page (*.htm;*.html)\0*.htm;*.html\0\0", 57)},
        // The display text is cut at 1023 characters; the pattern stays whole.
        {"long description", tooLong, 1, 2048,
         std::string(1023, 'd') + std::string("\0*.x\0\0", 6)},
        // A filter that does not fit is left out, never cut.
        {"second filter does not fit", two, 2, 40, std::string("Text (*.txt)\0*.txt\0\0", 20)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<char> out(test.size, 'X');
        EXPECT_EQ(buildFilterList(test.filters, test.count, out.data(), out.size()), out.data());
        EXPECT_EQ(std::string(out.data(), test.expected.size()), test.expected);
    }
}

// The first save starts at the text filter; the next at the one chosen last,
// also after a restart that reads it from the configuration. The chosen
// filter decides the format whatever the name's extension.
TEST_F(SaveCommandsTest, SaveStartsAtTheFilterChosenLastAndWritesItsFormat) {
    AppOptions options;
    select({"a.txt", "c.txt"});
    const std::string html = dir.path("first.txt");
    {
        SaveDialogUser user(html, kFormatHtmlHorizontal);
        EXPECT_TRUE(saveSelectedItems(owner, *list, options));
        ASSERT_TRUE(user.found);
        EXPECT_EQ(user.shownFilter, kFormatText);
        EXPECT_EQ(user.title, getString(IDS_SAVE_TITLE));
        ASSERT_EQ(user.filterCount, 7);
        EXPECT_EQ(user.filterTexts[3],
                  std::string(getString(IDS_FORMAT_HTML_ROWS)) + " (*.htm;*.html)");
        EXPECT_EQ(user.filterTexts[6],
                  std::string(getString(IDS_FORMAT_COMMA_DELIMITED)) + " (*.csv)");
    }
    EXPECT_EQ(options.saveFilterIndex, static_cast<uint32_t>(kFormatHtmlHorizontal));
    EXPECT_EQ(readFileBytes(html), reference({"a.txt", "c.txt"}, kFormatHtmlHorizontal));

    const std::string second = dir.path("second.txt");
    {
        SaveDialogUser user(second, kFormatXml);
        EXPECT_TRUE(saveSelectedItems(owner, *list, options));
        EXPECT_EQ(user.shownFilter, kFormatHtmlHorizontal);
    }
    EXPECT_EQ(readFileBytes(second), reference({"a.txt", "c.txt"}, kFormatXml));

    // Cancel writes nothing and keeps the filter.
    {
        SaveDialogUser user(dir.path("cancelled.txt"), kFormatText, true);
        EXPECT_FALSE(saveSelectedItems(owner, *list, options));
        EXPECT_EQ(user.shownFilter, kFormatXml);
    }
    EXPECT_EQ(options.saveFilterIndex, static_cast<uint32_t>(kFormatXml));
    EXPECT_EQ(GetFileAttributesA(dir.path("cancelled.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    // A restart reads the filter back from the configuration.
    const std::string config = dir.path("crumblewick.cfg");
    {
        ConfigStore store(1, config.c_str(), "General");
        options.exchangeOptions(store);
    }
    AppOptions restarted;
    {
        ConfigStore store(0, config.c_str(), "General");
        restarted.exchangeOptions(store);
    }
    {
        SaveDialogUser user(dir.path("third.csv"), 0);
        EXPECT_TRUE(saveSelectedItems(owner, *list, restarted));
        EXPECT_EQ(user.shownFilter, kFormatXml);
    }
    EXPECT_EQ(readFileBytes(dir.path("third.csv")), reference({"a.txt", "c.txt"}, kFormatXml));
}

// A configuration may hold any number; one that names no filter starts at the
// first, as a first save does.
TEST_F(SaveCommandsTest, SaveFilterIndexOutsideTheListStartsAtText) {
    AppOptions options;
    options.saveFilterIndex = 99;
    select({"b.txt"});
    {
        SaveDialogUser user(dir.path("out.txt"), 0);
        EXPECT_TRUE(saveSelectedItems(owner, *list, options));
        EXPECT_EQ(user.shownFilter, kFormatText);
    }
    EXPECT_EQ(options.saveFilterIndex, static_cast<uint32_t>(kFormatText));
    EXPECT_EQ(readFileBytes(dir.path("out.txt")), reference({"b.txt"}, kFormatText));
}

// Every format writes the selected rows in the list's sorted order and only
// the shown columns, byte for byte as the command-line report of those rows.
TEST_F(SaveCommandsTest, EveryFormatWritesTheSortedSelectedRowsAndShownColumns) {
    showColumns({kColumnSize, kColumnFileName, kColumnSha1, kColumnCrc32});
    list->sortBy(kColumnSize, false);
    list->sortBy(kColumnSize, false);  // the second click sorts descending
    ASSERT_EQ(nameOfRow(0), "d.txt");
    ASSERT_EQ(nameOfRow(3), "b.txt");
    select({"b.txt", "a.txt", "d.txt"});
    const std::string path = dir.path("saved.out");
    for (int format = kFormatText; format <= kFormatCommaDelimited; ++format) {
        SCOPED_TRACE(format);
        ASSERT_TRUE(saveReportFile(owner, *list, path.c_str(), format, true));
        const std::string saved = readFileBytes(path);
        EXPECT_EQ(saved, reference({"d.txt", "a.txt", "b.txt"}, format));
        // The hidden MD5 is nowhere in it.
        char md5[kMinCellBuffer];
        EXPECT_EQ(saved.find(list->itemOfRow(0)->getColumnText(kColumnMd5, md5)),
                  std::string::npos);
    }
    ASSERT_TRUE(saveReportFile(owner, *list, path.c_str(), kFormatTabDelimited, false));
    EXPECT_EQ(readFileBytes(path),
              reference({"d.txt", "a.txt", "c.txt", "b.txt"}, kFormatTabDelimited));
}

// A save that cannot be written shows this process's error box and leaves
// the file that was there as it was, with nothing else left in the folder:
// a report file another program holds open, a folder where no file can be
// made, a missing folder, a folder in the file's place.
TEST_F(SaveCommandsTest, FailedSaveShowsTheErrorAndKeepsTheOldFile) {
    const std::string kept = dir.writeFile("kept.txt", "old report\r\n");
    HANDLE holder = CreateFileA(kept.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    struct Case {
        std::string path;
        const char* shown;
    };
    const Case cases[] = {
        {kept, "Error 5: "},
        {"Z:\\proc\\report.txt", "Error "},
        {dir.path("missing") + "\\report.txt", "Error 3: "},
        {dir.path("."), "Error 5: "},
    };
    select({"a.txt"});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        ShownError error;
        EXPECT_FALSE(saveReportFile(owner, *list, test.path.c_str(), kFormatText, true));
        EXPECT_EQ(error.text().substr(0, std::strlen(test.shown)), test.shown);
    }
    CloseHandle(holder);
    EXPECT_EQ(readFileBytes(kept), "old report\r\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"kept.txt"});
}

class CopyCommandsTest : public SaveCommandsTest {
protected:
    void SetUp() override {
        SaveCommandsTest::SetUp();
        temporary = dir.makeDir("tmp");
        char previous[MAX_PATH] = "";
        const DWORD length = GetEnvironmentVariableA("TMP", previous, sizeof previous);
        hadTmp = length > 0 && length < sizeof previous;
        oldTmp = previous;
        ASSERT_TRUE(SetEnvironmentVariableA("TMP", temporary.c_str()));
        putClipboard("previous");
    }
    void TearDown() override {
        SetEnvironmentVariableA("TMP", hadTmp ? oldTmp.c_str() : nullptr);
        SaveCommandsTest::TearDown();
    }

    // What a command left in the temporary folder.
    std::vector<std::string> leftInTemporary() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((temporary + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            if (lstrcmpA(found.cFileName, ".") != 0 && lstrcmpA(found.cFileName, "..") != 0) {
                names.push_back(found.cFileName);
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
        return names;
    }

    std::string temporary;
    std::string oldTmp;
    bool hadTmp = false;
};

TEST_F(CopyCommandsTest, CopyPutsOneTabDelimitedLinePerSelectedRowAndLeavesNoFile) {
    showColumns({kColumnFileName, kColumnSize, kColumnMd5});
    select({"d.txt", "b.txt", "c.txt"});
    EXPECT_TRUE(copySelectedItems(owner, *list));
    const std::string text = clipboardText();
    EXPECT_EQ(text, reference({"b.txt", "c.txt", "d.txt"}, kFormatTabDelimited));
    char md5[kMinCellBuffer];
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              std::string("b.txt\t10\t") +
                  list->itemOfRow(rowOf("b.txt"))->getColumnText(kColumnMd5, md5) + "\t");
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(leftInTemporary(), std::vector<std::string>{});
}

// A write that fails and a clipboard that cannot be opened both show the
// error box, keep the clipboard as it was and leave no temporary file.
TEST_F(CopyCommandsTest, FailedCopyShowsTheErrorAndLeavesNoFile) {
    select({"a.txt", "b.txt"});
    {
        ShownError error;
        FailingWriter failing;
        EXPECT_FALSE(copySelectedItems(owner, *list, failing));
        EXPECT_EQ(error.text().substr(0, 10), "Error 39: ");
    }
    EXPECT_EQ(clipboardText(), "previous");
    EXPECT_EQ(leftInTemporary(), std::vector<std::string>{});

    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        HWND other = CreateWindowA("STATIC", "holder", 0, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        const bool held = OpenClipboard(other) != FALSE;
        SetEvent(opened);
        WaitForSingleObject(release, 20000);
        if (held) {
            CloseClipboard();
        }
        DestroyWindow(other);
    });
    WaitForSingleObject(opened, 20000);
    {
        ShownError error;
        EXPECT_FALSE(copySelectedItems(owner, *list));
        EXPECT_EQ(error.text().substr(0, 6), "Error ");
    }
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    EXPECT_EQ(clipboardText(), "previous");
    EXPECT_EQ(leftInTemporary(), std::vector<std::string>{});
}

// Copy MD5 and Copy SHA1 take the one selected row's digest as the list shows
// it; with any other number of rows they leave the clipboard alone.
TEST_F(CopyCommandsTest, CopyDigestTakesTheOneSelectedRowsDigest) {
    struct Case {
        std::vector<std::string> rows;
        int column;
        int upperCase;
        bool copied;
    };
    const Case cases[] = {
        {{"c.txt"}, kColumnMd5, 0, true},
        {{"c.txt"}, kColumnMd5, 1, true},
        {{"b.txt"}, kColumnSha1, 1, true},
        {{"a.txt", "b.txt"}, kColumnMd5, 0, false},
        {{"a.txt", "b.txt"}, kColumnSha1, 0, false},
        {{}, kColumnSha1, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.column) + " upper " + std::to_string(test.upperCase) +
                     " rows " + std::to_string(test.rows.size()));
        putClipboard("previous");
        list->options.showHashesInUpperCase = test.upperCase;
        select(test.rows);
        EXPECT_EQ(copyDigest(owner, *list, test.column), test.copied);
        if (!test.copied) {
            EXPECT_EQ(clipboardText(), "previous");
            continue;
        }
        const FileItem& chosen = *static_cast<FileItem*>(list->itemOfRow(rowOf(test.rows[0])));
        const uint8_t* digest = test.column == kColumnMd5 ? chosen.md5 : chosen.sha1;
        const size_t size = test.column == kColumnMd5 ? 16 : 20;
        std::string expected;
        for (size_t i = 0; i < size; ++i) {
            char hex[3];
            std::snprintf(hex, sizeof hex, test.upperCase ? "%02X" : "%02x", digest[i]);
            expected += hex;
        }
        EXPECT_EQ(clipboardText(), expected);
    }
}

// Registers a program for ".html" for the life of a test, putting back what
// was there: under the current user's classes, and, where the shell does not
// see those (Wine keeps the classes root apart from them), under the classes
// root of the test's own prefix too.
class HtmlStandIn {
public:
    HtmlStandIn(const std::string& program, const std::string& logPath) {
        const std::string command = "\"" + program + "\" \"%1\"";
        registerIn(HKEY_CURRENT_USER, "Software\\Classes\\", command);
        if (defaultOf(HKEY_CLASSES_ROOT, ".html") != kClassName) {
            registerIn(HKEY_CLASSES_ROOT, "", command);
        }
        SetEnvironmentVariableA("CRUMBLEWICK_STAND_IN_LOG", logPath.c_str());
    }
    ~HtmlStandIn() {
        SetEnvironmentVariableA("CRUMBLEWICK_STAND_IN_LOG", nullptr);
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            RegDeleteTreeA(it->root, (it->prefix + kClassName).c_str());
            const std::string extension = it->prefix + ".html";
            if (it->hadExtension) {
                setDefault(it->root, extension, it->oldExtension);
            } else {
                RegDeleteKeyA(it->root, extension.c_str());
            }
        }
    }

private:
    static constexpr const char* kClassName = "CrumblewickTestHtmlStandIn";

    struct Registration {
        HKEY root;
        std::string prefix;
        bool hadExtension;
        std::string oldExtension;
    };

    static std::string defaultOf(HKEY root, const std::string& key) {
        char value[256] = "";
        LONG size = sizeof value;
        if (RegQueryValueA(root, key.c_str(), value, &size) != ERROR_SUCCESS) {
            return "<none>";
        }
        return value;
    }
    static void setDefault(HKEY root, const std::string& key, const std::string& value) {
        HKEY handle = nullptr;
        ASSERT_EQ(
            RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
            ERROR_SUCCESS);
        RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    }
    void registerIn(HKEY root, const std::string& prefix, const std::string& command) {
        const std::string old = defaultOf(root, prefix + ".html");
        made.push_back({root, prefix, old != "<none>", old});
        setDefault(root, prefix + ".html", kClassName);
        setDefault(root, prefix + kClassName + "\\shell\\open\\command", command);
    }

    std::vector<Registration> made;
};

std::string standInProgram() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string program = path;
    return program.substr(0, program.find_last_of('\\') + 1) + "html_stand_in.exe";
}

// The lines the stand-in wrote, once `count` of them are there.
std::vector<std::string> waitForLines(const std::string& log, size_t count) {
    std::vector<std::string> lines;
    for (int tries = 0; tries < 300; ++tries) {
        lines.clear();
        const std::string text = readFileBytes(log);
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        if (lines.size() >= count) {
            break;
        }
        Sleep(50);
    }
    return lines;
}

// The HTML report of all or of the selected rows goes to the report file,
// which the program registered for HTML files then opens; shut-down removes
// the file only when this run wrote it.
TEST_F(SaveCommandsTest, HtmlReportIsWrittenAndOpenedWithTheRegisteredProgram) {
    const std::string log = dir.path("opened.log");
    HtmlStandIn standIn(standInProgram(), log);
    list->sortBy(kColumnSize, false);
    select({"a.txt", "d.txt"});

    HtmlReportFile missing;
    std::snprintf(missing.path, sizeof missing.path, "%s\\report.html",
                  dir.path("missing").c_str());
    {
        ShownError error;
        EXPECT_FALSE(showHtmlReport(owner, *list, missing, false));
        EXPECT_EQ(error.text().substr(0, 9), "Error 3: ");
    }
    EXPECT_FALSE(missing.written);

    HtmlReportFile report;
    std::snprintf(report.path, sizeof report.path, "%s", dir.path("report.html").c_str());
    EXPECT_TRUE(showHtmlReport(owner, *list, report, false));
    EXPECT_TRUE(report.written);
    EXPECT_EQ(readFileBytes(report.path),
              reference({"b.txt", "c.txt", "a.txt", "d.txt"}, kFormatHtmlHorizontal));
    std::vector<std::string> lines = waitForLines(log, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("\"") + report.path + "\""), std::string::npos) << lines[0];

    EXPECT_TRUE(showHtmlReport(owner, *list, report, true));
    EXPECT_EQ(readFileBytes(report.path), reference({"a.txt", "d.txt"}, kFormatHtmlHorizontal));
    lines = waitForLines(log, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(report.path), std::string::npos);

    deleteHtmlReportFile(report);
    EXPECT_EQ(GetFileAttributesA(report.path), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(report.written);
}

// A report.html the user keeps there is not this run's to delete.
TEST_F(SaveCommandsTest, ShutDownKeepsAReportFileThisRunDidNotWrite) {
    HtmlReportFile report;
    std::snprintf(report.path, sizeof report.path, "%s",
                  dir.writeFile("report.html", "mine").c_str());
    deleteHtmlReportFile(report);
    EXPECT_EQ(readFileBytes(report.path), "mine");
}

TEST(ReportPathTest, BesideTheProgramUnlessItsFolderTakesNoFile) {
    TempDir dir;
    char temporary[MAX_PATH];
    GetTempPathA(sizeof temporary, temporary);
    const std::string inTemporary = std::string(temporary) + "report.html";
    const std::string writable = dir.makeDir("app");
    struct Case {
        std::string program;
        bool found;
        std::string expected;
    };
    // Folders of 247 characters, where "\\report.html" just fits, and of 248.
    const std::string root = dir.path("");
    const std::string fits = dir.makeDir(std::string(247 - root.size(), 'f'));
    const std::string tooLong = dir.makeDir(std::string(248 - root.size(), 'g'));
    ASSERT_EQ(fits.size(), 247u);
    const Case cases[] = {
        {writable + "\\crumblewick.exe", true, writable + "\\report.html"},
        // A folder that takes no file, whatever its attributes say.
        {"Z:\\proc\\crumblewick.exe", true, inTemporary},
        {dir.path("gone") + "\\crumblewick.exe", true, inTemporary},
        {fits + "\\crumblewick.exe", true, fits + "\\report.html"},
        {tooLong + "\\crumblewick.exe", false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.program);
        char path[MAX_PATH] = "stale";
        EXPECT_EQ(findReportPath(test.program.c_str(), path), test.found);
        EXPECT_EQ(path, test.expected);
    }
    // Nothing was left behind by the look at the folders.
    EXPECT_EQ(dir.entries().size(), 3u);
}

}  // namespace
