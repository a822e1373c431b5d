// Writes the HTML and XML reports of a file list whose names, versions,
// titles and language-file settings come from the input: whatever they hold,
// each report must stay well-formed, with no text turned into markup.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <unistd.h>

#include "export/markup_text.h"
#include "export/report_writer.h"
#include "hashing/file_list.h"
#include "lang/language_file.h"
#include "markup_check.h"
#include "os/clipboard_text.h"
#include "os/crypto_service.h"
#include "settings/app_options.h"

namespace {

// A clipboard source that always reports no text and leaves an empty string, so the list never
// reads real clipboard contents. It writes out[0] whatever capacity is.
class NoClipboard : public ClipboardTextSource {
public:
    bool readText(char* out, size_t capacity) override {
        (void)capacity;
        out[0] = '\0';
        return false;
    }
};

// The report title is string 8 of the language file in the program.
class TitledList : public FileList {
public:
    // The list uses the platform crypto service and the given clipboard. reportTitle returns the
    // fuzzed title, so the report title comes from the input.
    TitledList(AppOptions& options, ClipboardTextSource& clipboard)
        : FileList(options, platformCryptoService(), clipboard) {}
    const char* reportTitle() override { return title.c_str(); }
    // reportTitle hands out a pointer into this string, so reassigning the string invalidates any
    // pointer taken before.
    std::string title;
};

// Returns the whole file as bytes, or an empty string if it cannot be opened. An empty report then
// fails the checkers' prefix tests.
std::string readFile(const std::string& path) {
    std::string text;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return text;
    }
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        text.append(block, got);
    }
    std::fclose(file);
    return text;
}

// snprintf cuts the text to size - 1 bytes and always ends it with a NUL. "%s" also stops at any
// NUL byte inside the fuzzed string.
void copyText(const std::string& text, char* out, size_t size) {
    std::snprintf(out, size, "%s", text.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Putting getpid() in the base path keeps fuzzing processes that run at the same time on
    // separate files.
    static const std::string base = "/tmp/crumblewick-report-fuzz-" + std::to_string(getpid());
    // Lowercase names, because checkHtml lowers every tag and attribute name before looking it up.
    static const std::set<std::string> htmlTags = {"html", "head", "meta", "title", "body",  "h3",
                                                   "h4",   "br",   "a",    "p",     "table", "tr",
                                                   "th",   "td",   "font", "b"};
    static const std::set<std::string> htmlAttributes = {
        "http-equiv", "content", "border", "cellpadding", "bgcolor", "nowrap",
        "width",      "color",   "size",   "href",        "target",  "dir"};
    FuzzedDataProvider input(data, size);

    // The language file's general section: charset and direction.
    const std::string languagePath = base + ".ini";
    {
        // The charset is written into the [general] section unescaped, so its bytes, including any
        // line breaks, become part of the language file.
        const std::string charset = input.ConsumeRandomLengthString(80);
        const bool rtl = input.ConsumeBool();
        FILE* file = std::fopen(languagePath.c_str(), "wb");
        if (file == nullptr) {
            return 0;
        }
        std::fprintf(file, "[general]\r\ncharset=%s\r\nrtl=%d\r\n", charset.c_str(), rtl ? 1 : 0);
        std::fclose(file);
    }
    // The global language file loaded here is cleared at the end of each run, so one input's
    // settings do not carry into the next.
    languageFile().load(languagePath.c_str());

    AppOptions options;
    options.markIdenticals = input.ConsumeBool() ? 1 : 0;
    NoClipboard clipboard;
    TitledList list(options, clipboard);
    list.init(nullptr);
    list.title = input.ConsumeRandomLengthString(8000);
    // The columns keep only c_str() pointers to these titles, so the array must outlive the report
    // writing below.
    std::string titles[kFileColumnCount];
    for (int c = 0; c < kFileColumnCount; ++c) {
        if (input.ConsumeBool()) {
            titles[c] = input.ConsumeRandomLengthString(6000);
            list.columns[static_cast<size_t>(c)].title = titles[c].c_str();
        }
    }
    const int items = input.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < items; ++i) {
        FileItem item;
        item.setPath(input.ConsumeRandomLengthString(400).c_str());
        // The version fields are fixed-size arrays; copyText cuts longer input to fit.
        copyText(input.ConsumeRandomLengthString(80), item.fileVersion, sizeof item.fileVersion);
        copyText(input.ConsumeRandomLengthString(80), item.productVersion,
                 sizeof item.productVersion);
        item.identicalGroup = input.ConsumeIntegralInRange(0, 3);
        item.size = input.ConsumeIntegral<uint32_t>();
        // MD5 and SHA1 share one flag, so both are either marked OK or not.
        item.md5Ok = item.sha1Ok = input.ConsumeBool() ? 1 : 0;
        list.addItem(item);
    }

    // The allowed element names come only from "item", the root name and the columns' builtin
    // titles, all passed through xmlName. A fuzzed title or value that turned into an element
    // would therefore fail checkXml.
    std::set<std::string> xmlNames = {"item", xmlName(list.xmlRootName())};
    for (const ColumnDef& column : list.columns) {
        xmlNames.insert(xmlName(column.builtinTitle != nullptr ? column.builtinTitle : ""));
    }
    const std::string reportPath = base + ".out";
    // Each format overwrites the same file, then is read back and checked. A failed write traps at
    // once; a fault is printed to stderr before trapping.
    for (int format : {kFormatHtmlHorizontal, kFormatHtmlVertical, kFormatXml}) {
        if (!writeAllItems(list, reportPath.c_str(), format)) {
            __builtin_trap();
        }
        const std::string report = readFile(reportPath);
        const std::string fault = format == kFormatXml
                                      ? checkXml(report, xmlNames)
                                      : checkHtml(report, htmlTags, htmlAttributes);
        if (!fault.empty()) {
            std::fprintf(stderr, "format %d: %s\n", format, fault.c_str());
            __builtin_trap();
        }
    }
    languageFile().clear();
    std::remove(reportPath.c_str());
    std::remove(languagePath.c_str());
    return 0;
}
