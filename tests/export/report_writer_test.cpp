/*
 * Tests the report writer, which puts a FileList into one of seven formats, through two entry
 * points: writeAllItems writes every item of the list, and writeReport writes the rows of a list
 * control, either all of them or only the selected ones. Each test fills a ReportFixtureList in
 * memory, picks the shown columns, writes into its own TempDir and compares the bytes with goldens
 * or with expected fragments. Subclasses of FileList and SafeFileWriter make one chosen item or
 * one chosen write fail. The tests then check that the earlier file is unchanged, that the error
 * is shown with its code and that no other file is left in the folder. Tests that load a language
 * file use the process-wide languageFile() and clear it after every case.
 */
#include "export/report_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/report_fixture.h"
#include "lang/language_file.h"
#include "os/code_page.h"
#include "os/crypto_service.h"
#include "os/safe_file_writer.h"
#include "os/system_error.h"
#include "support/shown_error.h"
#include "support/ansi_from_utf8.h"
#include "support/memory_list_control.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// Each test gets a new TempDir and fixture list. report() writes to one fixed name, so every call
// replaces the file and returns only its own report.
class ReportWriterTest : public testing::Test {
protected:
    // The report of every item, as the command line writes it.
    std::string report(int format) {
        // Tests call report() several times in a row; replacing "report.out" each time keeps one
        // report's bytes from mixing with the next.
        const std::string path = dir.path("report.out");
        // EXPECT rather than ASSERT because the helper returns a value; a failed write is recorded
        // and the test goes on comparing whatever bytes are on disk.
        EXPECT_TRUE(writeAllItems(fixture.list, path.c_str(), format));
        return readFileBytes(path);
    }

    std::string fileVersionOf(int index) { return fixture.list.fileAt(index)->fileVersion; }

    TempDir dir;
    ReportFixtureList fixture;
};

// Expected bytes of every format over the fixture. Formats that pad by bytes
// (text, tabular) or declare the encoding (XML) have a golden per encoding;
// the others are the UTF-8 golden converted to the ANSI code page.
TEST_F(ReportWriterTest, EveryFormatMatchesItsGolden) {
    // Big5 is the narrow encoding the cp950 goldens are written in; the check compares encoding
    // names, not code page numbers.
    const bool big5 = std::string(narrowTextEncodingName()) == "Big5";
    // Any build that is neither UTF-8 nor Big5 is skipped, because the per-encoding goldens cannot
    // be produced for it.
    if (!narrowTextIsUtf8() && !big5) {
        GTEST_SKIP() << "goldens exist for UTF-8 and code page 950, not "
                     << narrowTextEncodingName();
    }
    fixture.fill();
    const struct {
        int format;
        const char* golden;
        bool perEncoding;
    } cases[] = {
        {kFormatText, "report_text.txt", true},
        {kFormatTabDelimited, "report_tab.txt", false},
        {kFormatTabular, "report_tabular.txt", true},
        {kFormatHtmlHorizontal, "report_rows.html", false},
        {kFormatHtmlVertical, "report_tables.html", false},
        {kFormatXml, "report.xml", true},
        {kFormatCommaDelimited, "report_comma.csv", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.golden);
        std::string expected;
        // Formats whose bytes depend on the encoding (byte padding, declared charset) read the
        // cp950 copy under Big5. Every other case converts the UTF-8 golden to the build's narrow
        // encoding.
        if (big5 && test.perEncoding) {
            expected = readFileBytes(std::string(GOLDEN_DIR "/cp950/") + test.golden);
        } else {
            expected = ansiFromUtf8(readFileBytes(std::string(GOLDEN_DIR "/") + test.golden));
        }
        // Stops the case when no expected bytes were read, so a missing or empty golden cannot
        // pass against an empty report.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(report(test.format), expected);
    }
}

// With no items, text and comma-delimited reports have nothing to write, while XML and HTML still
// write their opening and closing markup around zero items.
TEST_F(ReportWriterTest, EmptyListGivesOnlyTheMarkupFrame) {
    EXPECT_EQ(report(kFormatText), "");
    EXPECT_EQ(report(kFormatCommaDelimited), "");
    // The two spaces before "encoding" are part of the expected bytes. The encoding attribute is
    // the build's narrow encoding name, so this check holds under UTF-8 and Big5 alike.
    EXPECT_EQ(report(kFormatXml), std::string("<?xml version=\"1.0\"  encoding=\"") +
                                      narrowTextEncodingName() + "\" ?>\r\n" +
                                      ansiFromUtf8("<hash_清單>\r\n</hash_清單>\r\n"));
    const std::string html = report(kFormatHtmlHorizontal);
    EXPECT_EQ(html.find("<tr>"), std::string::npos);
    EXPECT_TRUE(endsWith(html, "</table>\r\n\r\n</body></html>"));
}

// One item with no shown column: the text format still writes its two 50-character '=' rules and
// the blank line after the item, and the three column formats write only the line end.
TEST_F(ReportWriterTest, NoShownColumnLeavesOnlyTheItemFrame) {
    fixture.add("C:/a.txt", 1, 1);
    fixture.showColumns({});
    const std::string rule(50, '=');
    EXPECT_EQ(report(kFormatText), rule + "\r\n" + rule + "\r\n\r\n");
    for (int format : {kFormatTabDelimited, kFormatTabular, kFormatCommaDelimited}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(report(format), "\r\n");
    }
    EXPECT_EQ(report(kFormatHtmlHorizontal).find("<th"), std::string::npos);
}

// Output follows the shown order (extension, size, name), not the order of the column ids.
// Tab-delimited output ends every field with a tab, the last one included, which gives
// "txt\t5\tx.txt\t".
TEST_F(ReportWriterTest, HiddenColumnsAreLeftOutInShownOrder) {
    fixture.add("C:/dir/x.txt", 1, 5);
    fixture.showColumns({kColumnExtension, kColumnSize, kColumnFileName});
    EXPECT_EQ(report(kFormatTabDelimited), "txt\t5\tx.txt\t\r\n");
    const std::string xml = report(kFormatXml);
    EXPECT_NE(xml.find(ansiFromUtf8("<item>\r\n<副檔名>txt</副檔名>\r\n<檔案大小>5</檔案大小>\r\n"
                                    "<檔名>x.txt</檔名>\r\n</item>\r\n")),
              std::string::npos);
    // MD5 is hidden, so it gets no element at all, not even an empty one.
    EXPECT_EQ(xml.find("<md5>"), std::string::npos);
    const std::string html = report(kFormatHtmlHorizontal);
    EXPECT_NE(html.find(ansiFromUtf8("<th>副檔名\r\n<th>檔案大小\r\n<th>檔名\r\n<tr>")),
              std::string::npos);
    EXPECT_EQ(html.find("<th>MD5"), std::string::npos);
}

// Text titles are padded to 18 bytes and never cut. "Ext" gets 15 spaces before ": ", while the
// 20-byte title is kept whole and its colon follows it directly.
TEST_F(ReportWriterTest, TextTitlesArePaddedNotCut) {
    fixture.add("C:/a.txt", 1, 1);
    fixture.showColumns({kColumnFileName, kColumnExtension});
    fixture.list.columns[kColumnFileName].title = "Twenty bytes title!!";
    fixture.list.columns[kColumnExtension].title = "Ext";
    const std::string rule(50, '=');
    EXPECT_EQ(report(kFormatText),
              rule + "\r\nTwenty bytes title!!: a.txt\r\nExt               : txt\r\n" + rule +
                  "\r\n\r\n");
}

// Tabular output gives the name a 50-byte cell and the version a 120-byte cell, each followed by
// one separating space. A multibyte character that would cross byte 50 is dropped and its bytes
// become padding.
TEST_F(ReportWriterTest, TabularCellsArePaddedAndCutToWholeCharacters) {
    const struct {
        const char* name;
        std::string fileName;  // UTF-8
        std::string kept;      // the part of the name in its 50-byte cell
    } cases[] = {
        {"short name padded", "a.txt", "a.txt"},
        {"long name cut at 50 bytes", std::string(60, 'n'), std::string(50, 'n')},
        {"character across the cut gives way to a space", std::string(49, 's') + "報.x",
         std::string(49, 's')},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Empties the list and initialises it again, so each case holds exactly one item; the
        // columns are chosen after init.
        fixture.list.releaseItems();
        fixture.list.init(nullptr);
        fixture.showColumns({kColumnFileName, kColumnFileVersion});
        fixture.add(("C:/d/" + test.fileName).c_str(), 1, 1);
        // Example: "a.txt" is 5 bytes, so 45 spaces of padding and 1 separator give a 51-byte
        // cell. With 49 's' the cut character leaves 49 bytes, plus one pad space and the
        // separator.
        const std::string nameCell = test.kept + std::string(50 - test.kept.size(), ' ') + " ";
        // The empty version cell is its width of 120 and one space.
        EXPECT_EQ(report(kFormatTabular), nameCell + std::string(121, ' ') + "\r\n");
    }
}

// Comma-delimited fields are quoted only when they contain a comma, a double quote, CR or LF, and
// quotes inside are doubled. Tabs, single quotes and empty values stay bare.
TEST_F(ReportWriterTest, CommaFieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"tab\there", "tab\there"},
        {"'single'", "'single'"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        fixture.list.releaseItems();
        fixture.list.init(nullptr);
        fixture.showColumns({kColumnFileVersion, kColumnExtension});
        FileItem& item = fixture.add("C:/a.txt", 1, 1);
        // fileVersion is a fixed char array; "%s" with sizeof keeps each case value inside it.
        std::snprintf(item.fileVersion, sizeof item.fileVersion, "%s", test.value);
        // The extension is the second shown column, so each line ends in ",txt\r\n". Unlike
        // tab-delimited output, no separator follows the last field.
        EXPECT_EQ(report(kFormatCommaDelimited), std::string(test.expected) + ",txt\r\n");
    }
}

// Only the item in identical group 1 gets the #FFE8FF background, and only while markIdenticals is
// nonzero; every other cell is #FFFFFF.
TEST_F(ReportWriterTest, IdenticalFilesKeepTheirColourOnlyWhenMarked) {
    fixture.add("C:/one.txt", 1, 1).identicalGroup = 1;
    fixture.add("C:/two.txt", 2, 1);
    fixture.showColumns({kColumnExtension});
    const struct {
        int32_t markIdenticals;
        int format;
        const char* expected;
    } cases[] = {
        {1, kFormatHtmlHorizontal,
         "<tr><td bgcolor=#FFE8FF nowrap>txt\r\n<tr><td bgcolor=#FFFFFF nowrap>txt\r\n"},
        {0, kFormatHtmlHorizontal,
         "<tr><td bgcolor=#FFFFFF nowrap>txt\r\n<tr><td bgcolor=#FFFFFF nowrap>txt\r\n"},
        {1, kFormatHtmlVertical,
         "<td bgcolor=#FFE8FF nowrap>txt\r\n</table><p>\r\n"
         "<table border=\"1\" cellpadding=\"5\">\r\n"},
        {0, kFormatHtmlVertical,
         "<td bgcolor=#FFFFFF nowrap>txt\r\n</table><p>\r\n"
         "<table border=\"1\" cellpadding=\"5\">\r\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.expected);
        // The list shares fixture.options, so changing the option between reports is expected to
        // change the next report's colours.
        fixture.options.markIdenticals = test.markIdenticals;
        EXPECT_NE(report(test.format).find(test.expected), std::string::npos);
    }
}

// The language file's charset and direction shape the HTML frame; a charset
// that is no plain encoding name is left out rather than written into markup.
TEST_F(ReportWriterTest, LanguageFileSetsCharsetAndDirection) {
    // A charset made of letters, digits and hyphens becomes a meta tag in both HTML layouts. One
    // holding quotes, angle brackets or attributes produces no meta tag at all. rtl=1 wraps the
    // body in a right-to-left table, which adds a second "</table>" to the footer.
    const struct {
        const char* general;
        const char* head;
        const char* foot;
        bool meta;
    } cases[] = {
        {"", "<html><head><title>", "</table>\r\n\r\n</body></html>", false},
        {"charset=big5\r\n",
         "<html><head><meta http-equiv='content-type' content='text/html;charset=big5'><title>",
         "</table>\r\n\r\n</body></html>", true},
        {"charset=ISO-8859-1\r\n", "content='text/html;charset=ISO-8859-1'><title>",
         "</table>\r\n\r\n</body></html>", true},
        {"charset=utf-8'><script>alert(1)</script>\r\n", "<html><head><title>",
         "</table>\r\n\r\n</body></html>", false},
        {"charset=utf-8\" onload=\"x\r\n", "<html><head><title>", "</table>\r\n\r\n</body></html>",
         false},
        {"rtl=1\r\n", "</title></head>\r\n<body>\r\n<table dir=\"rtl\"><tr><td>\r\n <h3>",
         "</table>\r\n</table>\r\n</body></html>", false},
    };
    fixture.add("C:/a.txt", 1, 1);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.general);
        const std::string file =
            dir.writeFile("lang.ini", std::string("[general]\r\n") + test.general);
        // languageFile() is shared across the process; it is cleared right after both reports are
        // made, so the next case and later tests start without this translation.
        ASSERT_TRUE(languageFile().load(file.c_str()));
        const std::string html = report(kFormatHtmlHorizontal);
        const std::string vertical = report(kFormatHtmlVertical);
        languageFile().clear();
        EXPECT_NE(html.find(test.head), std::string::npos);
        EXPECT_TRUE(endsWith(html, test.foot));
        EXPECT_EQ(html.find("<meta") != std::string::npos, test.meta);
        EXPECT_EQ(vertical.find("<meta") != std::string::npos, test.meta);
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("onload"), std::string::npos);
        // Only the case with an empty [general] section checks that no direction attribute
        // appears.
        if (test.general[0] == '\0') {
            EXPECT_EQ(html.find("dir="), std::string::npos);
        }
    }
}

// A file list whose report title is a language file's, as string 8 would be.
class TitledList : public FileList {
public:
    // A FileList whose reportTitle can be set to any string, so tests can feed the title through
    // the report's escaping.
    TitledList(AppOptions& options, ClipboardTextSource& clipboard)
        : FileList(options, platformCryptoService(), clipboard) {}
    const char* reportTitle() override { return title.c_str(); }
    std::string title;
};

// Builds its own one-item list with only the file name and extension shown (width 100, other
// columns width 0). Column 0 gets order 0, the extension order 1, and every other column order 2.
class TranslatedTitleTest : public ReportWriterTest {
protected:
    void SetUp() override {
        list.init(nullptr);
        FileItem item;
        item.setPath("C:/a.txt");
        list.addItem(item);
        // Copies the current layout, edits the copy, then applies the whole layout at once.
        ColumnLayout layout = list.layout;
        for (int c = 0; c < layout.count; ++c) {
            const bool shown = c == kColumnFileName || c == kColumnExtension;
            layout.entries[static_cast<size_t>(c)] =
                ColumnLayoutEntry{static_cast<int16_t>(shown ? 100 : 0),
                                  static_cast<int16_t>(c == kColumnExtension ? 1
                                                       : c == 0              ? 0
                                                                             : 2)};
        }
        list.applyLayout(layout);
    }

    std::string titledReport(int format) {
        const std::string path = dir.path("titled.out");
        EXPECT_TRUE(writeAllItems(list, path.c_str(), format));
        return readFileBytes(path);
    }

    // Built from the base fixture's options and clipboard; base class members are constructed
    // before this member, so both already exist.
    TitledList list{fixture.options, fixture.clipboard};
};

// Titles from a language file land in HTML escaped, in both layouts; XML
// element names stay the built-in ones whatever the translation says.
TEST_F(TranslatedTitleTest, TitlesAreEscapedInHtmlAndNeverNameXmlElements) {
    // Any markup in a translation must come out entity-escaped. An existing "&amp;" is escaped
    // again to "&amp;amp;", so no entity is passed through unchanged.
    const struct {
        const char* translation;
        const char* escaped;
    } cases[] = {
        {"File name", "File name"},
        {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"a&b \"c\" </th></table><script>",
         "a&amp;b &quot;c&quot; &lt;/th&gt;&lt;/table&gt;&lt;script&gt;"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.translation);
        list.title = test.translation;
        list.columns[kColumnFileName].title = test.translation;
        const std::string rows = titledReport(kFormatHtmlHorizontal);
        EXPECT_NE(rows.find(std::string("<title>") + test.escaped + "</title>"), std::string::npos);
        EXPECT_NE(rows.find(std::string(" <h3>") + test.escaped + "</h3>\r\n"), std::string::npos);
        EXPECT_NE(rows.find(std::string("<th>") + test.escaped + "\r\n"), std::string::npos);
        const std::string tables = titledReport(kFormatHtmlVertical);
        EXPECT_NE(tables.find(std::string("<b>") + test.escaped + "</b>"), std::string::npos);
        for (const std::string& html : {rows, tables}) {
            EXPECT_EQ(html.find("<img"), std::string::npos);
            EXPECT_EQ(html.find("<script"), std::string::npos);
            EXPECT_EQ(html.find("</th>"), std::string::npos);
        }
        const std::string xml = titledReport(kFormatXml);
        // The expected bytes are the built-in file-name element name, not the translated column
        // title.
        EXPECT_NE(xml.find(ansiFromUtf8("<item>\r\n<\xE6\xAA\x94\xE5\x90\x8D>a.txt</")),
                  std::string::npos);
        // No translation, not even plain "File name", shows up anywhere in the XML.
        EXPECT_EQ(xml.find(test.translation), std::string::npos);
    }
}

// The escaped form of a 4,095-character translation is far longer than its
// line: it is cut between entities and the markup around it stays whole.
TEST_F(TranslatedTitleTest, LongTitlesAreCutBetweenEntitiesAndKeepTheirMarkup) {
    // 4,095 quotes escape to 4,095 × 6 = 24,570 bytes, far beyond the 8,191-byte limit the test
    // checks for the head, so the title must be cut.
    list.title = std::string(4095, '"');
    const std::string columnTitle(4095, '&');
    list.columns[kColumnFileName].title = columnTitle.c_str();
    const std::string rows = titledReport(kFormatHtmlHorizontal);
    const size_t headStart = rows.find("<html>");
    const size_t headEnd = rows.find("</h3>\r\n");
    ASSERT_NE(headEnd, std::string::npos);
    // The 7 added bytes cover "</h3>\r\n", so the check spans everything from "<html>" to the end
    // of the heading line.
    EXPECT_LE(headEnd + 7 - headStart, 8191u);
    const size_t titleStart = rows.find("<title>") + 7;
    const std::string title = rows.substr(titleStart, rows.find("</title>") - titleStart);
    EXPECT_GT(title.size(), 3000u);
    // A length that is a multiple of 6 made only of "&quot;" characters means each "&quot;" is
    // either whole or left out.
    EXPECT_EQ(title.size() % 6, 0u);
    EXPECT_EQ(title.find_first_not_of("&quot;"), std::string::npos);
    // The heading repeats exactly the same cut title.
    EXPECT_NE(rows.find(" <h3>" + title + "</h3>\r\n"), std::string::npos);

    const size_t thStart = rows.find("<th>") + 4;
    const std::string th = rows.substr(thStart, rows.find("\r\n", thStart) - thStart);
    // Each '&' becomes 5-byte "&amp;". The cell plus "<th>" and "\r\n" must fit in 1,023 bytes,
    // and more than 1,000 bytes must remain, so between 201 and 203 entities.
    EXPECT_LE(th.size() + 6, 1023u);
    EXPECT_GT(th.size(), 1000u);
    EXPECT_EQ(th.size() % 5, 0u);
    EXPECT_EQ(th.find_first_not_of("&amp;"), std::string::npos);
    // The extension header starts right where the cut cell ends, so the cut removes nothing but
    // entities.
    EXPECT_EQ(rows.find(ansiFromUtf8("\r\n<th>\xE5\x89\xAF\xE6\xAA\x94\xE5\x90\x8D\r\n<tr>")),
              thStart + th.size());

    const std::string tables = titledReport(kFormatHtmlVertical);
    const size_t lineStart = tables.find("<tr><td");
    const size_t lineEnd = tables.find("\r\n", lineStart);
    const std::string line = tables.substr(lineStart, lineEnd - lineStart);
    // In the vertical layout, the whole row line plus its CRLF stays within 8,191 bytes, and the
    // cell after the cut bold title still ends with the file name.
    EXPECT_LE(line.size() + 2, 8191u);
    const size_t boldStart = line.find("<b>") + 3;
    const std::string bold = line.substr(boldStart, line.find("</b>") - boldStart);
    EXPECT_EQ(bold.size() % 5, 0u);
    EXPECT_EQ(bold.find_first_not_of("&amp;"), std::string::npos);
    EXPECT_TRUE(endsWith(line, " nowrap>a.txt"));
}

// A missing folder makes both entry points fail and show an "Error " message, and no report file
// is created.
TEST_F(ReportWriterTest, UnwritablePathFailsBeforeAnyByte) {
    fixture.fill();
    const std::string path = dir.path("missing") + "/report.txt";
    ShownError error;
    EXPECT_FALSE(writeAllItems(fixture.list, path.c_str(), kFormatHtmlHorizontal));
    EXPECT_EQ(error.text().rfind("Error ", 0), 0u);
    EXPECT_FALSE(writeReport(fixture.list, path.c_str(), kFormatText, false));
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(file, nullptr);
    if (file != nullptr) {
        std::fclose(file);
    }
}

TEST_F(ReportWriterTest, UnknownFormatWritesNoItem) {
    fixture.add("C:/a.txt", 1, 1);
    const std::string path = dir.path("unknown.out");
    ShownError error;
    // 8 is past the last format; the write fails and leaves not even a temporary file in the
    // folder.
    EXPECT_FALSE(writeAllItems(fixture.list, path.c_str(), 8));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{});
}

// A list whose second item cannot be written, as when the disk fills up.
class FailingList : public FileList {
public:
    // Counts calls to writeItem and fails the second one.
    FailingList(AppOptions& options, ClipboardTextSource& clipboard)
        : FileList(options, platformCryptoService(), clipboard) {}
    bool writeItem(ReportOutput& out, ReportItem& item, int format) override {
        // On the second call the short-circuit skips the base writeItem entirely, and the count
        // ends at 2 because writing stops at the first failed item.
        return ++written != 2 && FileList::writeItem(out, item, format);
    }
    int written = 0;
};

TEST_F(ReportWriterTest, FailedItemStopsTheReportAndKeepsTheOldFile) {
    FailingList list(fixture.options, fixture.clipboard);
    list.init(nullptr);
    for (const char* path : {"C:/first.txt", "C:/second.txt", "C:/third.txt"}) {
        FileItem item;
        item.setPath(path);
        list.addItem(item);
    }
    const std::string path = dir.writeFile("partial.xml", "previous report");
    ShownError error;
    EXPECT_FALSE(writeAllItems(list, path.c_str(), kFormatXml));
    EXPECT_EQ(error.text().rfind("Error ", 0), 0u);
    EXPECT_EQ(list.written, 2);
    EXPECT_EQ(readFileBytes(path), "previous report");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"partial.xml"});
}

// A writer whose `failAt`-th write fails as on a full disk, with code 5.
class FailingWriter : public SafeFileWriter {
public:
    // Every piece reaches the disk in a write of its own, so any one can fail.
    explicit FailingWriter(int failAt) : failAt(failAt) { bufferSize = 0; }
    // Counts every call, the failing one included.
    int writes = 0;

protected:
    // A failAt of 0 never matches, because the count starts at 1 before the first comparison.
    bool writeBytes(FileHandle file, const char* data, size_t size) override {
        if (++writes == failAt) {
            setLastErrorCode(5);
            return false;
        }
        return SafeFileWriter::writeBytes(file, data, size);
    }

private:
    int failAt;
};

// Each piece of a report is one write: the leading part, one per item, the
// trailing part. Whichever fails, the report that was there survives byte
// for byte, the failure is reported with its code, and no file is left over.
TEST_F(ReportWriterTest, FailedWriteOfAnyPieceKeepsThePreviousReport) {
    fixture.add("C:\\a.txt", 1, 1);
    fixture.add("C:\\b.txt", 2, 2);
    fixture.add("C:\\c.txt", 3, 3);
    const std::string previous = "previous report, longer than nothing\r\n";
    struct Case {
        int format;
        int failAt;  // 0: no write fails
        const char* piece;
    };
    // Three items make five writes: leading part, three items, trailing part. Write 3 is the
    // second item and write 4 the last item. Text still spends write 1 on its empty leading part,
    // so its first item is write 2.
    const Case cases[] = {
        {kFormatXml, 1, "header"},
        {kFormatXml, 3, "second item"},
        {kFormatXml, 5, "footer"},
        {kFormatHtmlHorizontal, 1, "header"},
        {kFormatHtmlVertical, 5, "footer"},
        {kFormatText, 2, "first item"},  // after an empty leading part
        {kFormatCommaDelimited, 4, "last item"},
        {kFormatXml, 0, "nothing"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.format) + " " + test.piece);
        const std::string path = dir.writeFile("report.out", previous);
        FailingWriter writer(test.failAt);
        ShownError error;
        const bool written = writeAllItems(fixture.list, writer, path.c_str(), test.format);
        const std::string shown = error.text();
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"report.out"});
        if (test.failAt == 0) {
            EXPECT_TRUE(written);
            // With nothing failing, all five writes happen and the file ends with the closing root
            // element.
            EXPECT_EQ(writer.writes, 5);
            EXPECT_TRUE(endsWith(readFileBytes(path), ansiFromUtf8("</hash_清單>\r\n")));
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(writer.writes, test.failAt);
        EXPECT_EQ(shown.rfind("Error 5: ", 0), 0u) << shown;
        // The earlier file must be unchanged byte for byte, whichever piece failed.
        EXPECT_EQ(readFileBytes(path), previous);
    }
}

TEST_F(ReportWriterTest, RowsReportKeepsThePreviousFileOnFailure) {
    MemoryListControl control;
    fixture.list.init(&control);
    fixture.list.insertColumns();
    fixture.add("C:\\a.txt", 1, 1);
    fixture.add("C:\\b.txt", 2, 2);
    fixture.list.fillList(false);
    const std::string path = dir.writeFile("rows.html", "previous");
    // Leading part, first row, second row: the third write is the second row, and error code 5
    // must still be the last error afterwards.
    FailingWriter writer(3);
    EXPECT_FALSE(writeReport(fixture.list, writer, path.c_str(), kFormatHtmlHorizontal, false));
    EXPECT_EQ(lastErrorCode(), 5u);
    EXPECT_EQ(readFileBytes(path), "previous");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"rows.html"});
}

// Three items shown in a memory list control, with only the file name visible. fillList puts the
// items into the control's rows.
class ReportRowsTest : public ReportWriterTest {
protected:
    void SetUp() override {
        fixture.list.init(&control);
        fixture.list.insertColumns();
        fixture.add("C:/a.txt", 1, 1);
        fixture.add("C:/b.txt", 2, 2);
        fixture.add("C:/c.txt", 3, 3);
        fixture.list.fillList(false);
        fixture.showColumns({kColumnFileName});
    }

    std::string rowsReport(int format, bool selectedOnly) {
        const std::string path = dir.path("rows.out");
        EXPECT_TRUE(writeReport(fixture.list, path.c_str(), format, selectedOnly));
        return readFileBytes(path);
    }

    MemoryListControl control;
};

TEST_F(ReportRowsTest, RowsAreWrittenInDisplayOrder) {
    // Swapping the control's first and third rows changes the display order; the report follows
    // the rows, not the order the items were added.
    std::swap(control.rows[0], control.rows[2]);
    EXPECT_EQ(rowsReport(kFormatTabDelimited, false), "c.txt\t\r\nb.txt\t\r\na.txt\t\r\n");
}

TEST_F(ReportRowsTest, OnlySelectedRowsWhenAsked) {
    control.rows[0].state = kRowSelected;
    control.rows[2].state = kRowSelected;
    // A row whose item is gone is passed over.
    control.rows.push_back(MemoryListControl::Row{{"ghost"}, 0, 99, kRowSelected});
    // Only the selected rows a and c are written, in row order.
    EXPECT_EQ(rowsReport(kFormatTabDelimited, true), "a.txt\t\r\nc.txt\t\r\n");
}

// With no row selected, the four formats without markup write zero bytes. XML keeps its root
// element with no item, and both HTML layouts still begin with "<!DOCTYPE" and close the document
// without a cell.
TEST_F(ReportRowsTest, NoSelectedRowGivesAnEmptyReportOrTheFrame) {
    for (int format : {kFormatText, kFormatTabDelimited, kFormatTabular, kFormatCommaDelimited}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(rowsReport(format, true), "");
    }
    const std::string xml = rowsReport(kFormatXml, true);
    EXPECT_EQ(xml.find("<item>"), std::string::npos);
    EXPECT_NE(xml.find(ansiFromUtf8("</hash_清單>\r\n")), std::string::npos);
    for (int format : {kFormatHtmlHorizontal, kFormatHtmlVertical}) {
        const std::string html = rowsReport(format, true);
        EXPECT_EQ(html.rfind("<!DOCTYPE", 0), 0u);
        EXPECT_EQ(html.find("<td"), std::string::npos);
        EXPECT_TRUE(endsWith(html, "</table>\r\n\r\n</body></html>") ||
                    endsWith(html, "<p>\r\n</body></html>"));
    }
}

}  // namespace
