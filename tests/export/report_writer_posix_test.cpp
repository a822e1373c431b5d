#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/report_fixture.h"
#include "export/report_writer.h"
#include "support/shown_error.h"
#include "support/temp_dir.h"
#include "support/test_bytes.h"

namespace {

// Lets the process write files of at most `bytes` bytes while it lives; a
// write beyond fails with EFBIG, as a write to a full disk fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous;
    void (*previousHandler)(int);
};

// A disk that fills up part-way (the temporary file may not grow past 700
// bytes) leaves the previous report as it was, and says why.
TEST(ReportWriterPosixTest, FullDiskKeepsThePreviousReport) {
    TempDir dir;
    ReportFixtureList fixture;
    fixture.fill();
    const std::string previous(300, 'p');
    const std::string path = dir.writeFile("full.txt", previous);
    for (int format : {kFormatText, kFormatHtmlHorizontal, kFormatXml}) {
        SCOPED_TRACE(format);
        bool written = true;
        std::string shown;
        {
            ShownError error;
            FileSizeLimit limit(700);
            written = writeAllItems(fixture.list, path.c_str(), format);
            shown = error.text();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(readFileBytes(path), previous);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"full.txt"});
        EXPECT_NE(shown.find("Error 27: "), std::string::npos) << shown;
    }
}

// Devices are written directly: a full one fails with its reason, an empty
// list's XML frame into /dev/full too (the frame is checked like any item).
TEST(ReportWriterPosixTest, FullDeviceFailsEvenForTheFrameAlone) {
    ReportFixtureList fixture;
    for (bool items : {true, false}) {
        SCOPED_TRACE(items);
        if (items) {
            fixture.fill();
        } else {
            fixture.list.releaseItems();
        }
        ShownError error;
        EXPECT_FALSE(writeAllItems(fixture.list, "/dev/full", kFormatXml));
        const std::string shown = error.text();
        EXPECT_NE(shown.find("Error 28: "), std::string::npos) << shown;
    }
    EXPECT_TRUE(writeAllItems(fixture.list, "/dev/null", kFormatHtmlVertical));
}

// A standard XML parser reads every element name and value back as the
// characters the list holds, markup and line breaks included.
TEST(ReportWriterPosixTest, XmlReadsBackThroughAStandardParser) {
    TempDir dir;
    ReportFixtureList fixture;
    fixture.fill();
    FileItem& odd = fixture.add("/tmp/<a>\n\"b\"&\r\xC2\xB0.x", 9, 1);
    std::snprintf(odd.fileVersion, sizeof odd.fileVersion, "x\ty");
    fixture.showColumns({kColumnFileName, kColumnFileVersion, kColumnIdentical});
    const std::string xml = dir.path("report.xml");
    ASSERT_TRUE(writeAllItems(fixture.list, xml.c_str(), kFormatXml));

    // The parser prints each item's children as name=value with line breaks
    // and tabs shown as \n, \r and \t.
    const std::string command = std::string(PYTHON_EXECUTABLE) + " " + READ_XML_SCRIPT + " " + xml;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string parsed;
    char buffer[256];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        parsed.append(buffer, n);
    }
    EXPECT_EQ(pclose(pipe), 0) << parsed;
    EXPECT_EQ(parsed,
              "root=hash_清單\n"
              "檔名=a b.txt|檔案版本=|相同=1\n"
              "檔名=R&D, \"q\".dll|檔案版本=1.2.3.4|相同=\n"
              "檔名=0123456789012345678901234567890123456789012345678報.txt|檔案版本=|相同=\n"
              "檔名=abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.bin|檔案版本=|相同=\n"
              "檔名=清單.txt|檔案版本=|相同=1\n"
              "檔名=<a>\\n\"b\"&\\r°.x|檔案版本=x\\ty|相同=\n");
}

TEST(ReportWriterPosixTest, XmlValuesThatAreNoTextBecomeQuestionMarks) {
    TempDir dir;
    ReportFixtureList fixture;
    fixture.add("/tmp/bell\x07-bad\xFF-cut\xE5\xA0.x", 1, 1);
    fixture.showColumns({kColumnFileName});
    const std::string xml = dir.path("odd.xml");
    ASSERT_TRUE(writeAllItems(fixture.list, xml.c_str(), kFormatXml));
    EXPECT_NE(readFileBytes(xml).find("<檔名>bell?-bad?-cut??.x</檔名>"), std::string::npos);
}

}  // namespace
