/*
 * Drives runCommandLine through whole argument lists and checks three things: its exit code, the
 * message it shows, and the files left in a temporary folder. Each call to the fixture's run
 * builds fresh options, a LeavingOutList and a ShownError, so no case inherits another's sources
 * or message. The heard member collects the left-out paths the run passes on. listedNames turns a
 * written report back into its first-column names, so tests compare which files were listed, and
 * in what order, without depending on the other columns.
 */
#include "app/run_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/shown_error.h"
#include "hashing/file_list.h"
#include "hashing/load_problems.h"
#include "os/clipboard_text.h"
#include "os/crypto_service.h"
#include "settings/app_options.h"
#include "support/temp_dir.h"
#include "support/fake_clipboard.h"
#include "support/test_bytes.h"
#include "support/recording_problems.h"

namespace {

// A file list whose load run also leaves out `leftOutPath`, as the load loop
// reports a source it cannot find.
class LeavingOutList : public FileList {
public:
    LeavingOutList(AppOptions& options, ClipboardTextSource& clipboard)
        : FileList(options, platformCryptoService(), clipboard) {}
    // After the normal reload, reports leftOutPath as left out with code 2. It does this only when
    // a problems sink is attached and a path was set, so runs without leftOutPath behave as a
    // plain FileList.
    void reload() override {
        FileList::reload();
        if (loadProblems != nullptr && !leftOutPath.empty()) {
            loadProblems->onLeftOut(leftOutPath.c_str(), 2);
        }
    }
    std::string leftOutPath;
};

struct Outcome {
    bool ended;
    int exitCode;
    std::string shown;
};

class RunCommandLineTest : public testing::Test {
protected:
    // One run of the program's window-less part, with objects of its own.
    Outcome run(const ArgumentList& arguments, const std::string& leftOutPath = "") {
        AppOptions options;
        NoClipboard clipboard;
        LeavingOutList list(options, clipboard);
        list.leftOutPath = leftOutPath;
        ShownError error;
        // Options and list are passed by reference so the run fills them, and heard receives
        // whatever the load run leaves out.
        const CommandLineResult result = runCommandLine(arguments, options, list, nullptr, &heard);
        return {result.ended, result.exitCode, error.text()};
    }

    // The file names a tab-delimited report lists (the first column when
    // every column shows), in order.
    std::vector<std::string> listedNames(const std::string& report) {
        std::vector<std::string> names;
        size_t start = 0;
        // Example: "a.txt\tX\r\nb.txt\tY\r\n" first gives a.txt, cut at the tab at 5. start then
        // jumps past the CRLF at 7 to 9 and gives b.txt. The final CRLF moves start to the end, so
        // no empty name is added.
        while (start < report.size()) {
            const size_t end = report.find("\r\n", start);
            names.push_back(report.substr(start, report.find('\t', start) - start));
            start = end == std::string::npos ? report.size() : end + 2;
        }
        return names;
    }

    TempDir dir;
    RecordingProblems heard;
};

// "/files" takes paths only: never an option, the report file after a report
// option, or the path of "/file", wherever they stand; the report lists the
// same files whether or not it existed before.
TEST_F(RunCommandLineTest, FilesTakesOnlyPathsWhereverTheOptionsStand) {
    const std::string a = dir.writeFile("a.txt", "a");
    const std::string b = dir.writeFile("b.txt", "b");
    const std::string c = dir.writeFile("c.txt", "c");
    const std::string out = dir.path("out.txt");
    struct Case {
        ArgumentList arguments;
        std::vector<std::string> names;
    };
    const std::vector<std::string> ab = {"a.txt", "b.txt"};
    const std::vector<std::string> cab = {"c.txt", "a.txt", "b.txt"};
    // The uppercase /STAB case shows that options match regardless of case. In the last three
    // cases the /file path is listed before the /files paths, wherever it stands.
    const Case cases[] = {
        {{"/stab", out, "/nosaveload", "/files", a, b}, ab},
        {{"/files", a, b, "/stab", out, "/nosaveload"}, ab},
        {{"/files", a, "/STAB", out, b, "/nosaveload"}, ab},
        {{"/files", a, "/nosaveload", b, "/stab", out}, ab},
        {{"/nosaveload", "/files", a, b, "/file", c, "/stab", out}, cab},
        {{"/files", a, "/file", c, b, "/nosaveload", "/stab", out}, cab},
        {{"/file", c, "/stab", out, "/files", a, "/nosaveload", b}, cab},
    };
    // Each case runs twice, once with no report file and once over an earlier report. The same
    // names in both passes show the earlier line is not kept.
    for (const bool existed : {false, true}) {
        for (const Case& test : cases) {
            std::string trace = existed ? "existing report:" : "new report:";
            for (const std::string& token : test.arguments) {
                trace += " " + token;
            }
            SCOPED_TRACE(trace);
            if (existed) {
                dir.writeFile("out.txt", "an earlier report\r\n");
            } else {
                // Removes the report left by the previous case, so this pass really starts without
                // one.
                std::remove(out.c_str());
            }
            const Outcome outcome = run(test.arguments);
            EXPECT_TRUE(outcome.ended);
            EXPECT_EQ(outcome.exitCode, kExitDone) << outcome.shown;
            EXPECT_EQ(listedNames(readFileBytes(out)), test.names);
        }
    }
}

TEST_F(RunCommandLineTest, LastReportOptionWinsWithItsFile) {
    const std::string a = dir.writeFile("a.txt", "a");
    const std::string first = dir.path("first.html");
    const std::string second = dir.path("second.txt");
    const Outcome outcome = run({"/shtml", first, "/files", a, "/stab", second, "/nosaveload"});
    EXPECT_EQ(outcome.exitCode, kExitDone) << outcome.shown;
    EXPECT_EQ(listedNames(readFileBytes(second)), std::vector<std::string>{"a.txt"});
    // Only the last report option counts: first.html is never created.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.txt", "second.txt"}));
}

// Command lines that must not write a report: each says why, writes nothing
// and touches no input.
TEST_F(RunCommandLineTest, RefusedCommandLinesWriteNothing) {
    const std::string a = dir.writeFile("a.txt", "precious input");
    const std::string sub = dir.makeDir("sub");
    const std::string out = dir.path("out.txt");
    // out ends in "out.txt", seven characters, so the eighth from the end is the separator before
    // it. roundabout then spells a's path through sub and its parent.
    const char separator = out.end()[-8];
    const std::string roundabout = sub + separator + ".." + separator + "a.txt";
    const std::string pattern = dir.path("*.txt");
    struct Case {
        ArgumentList arguments;
        int exitCode;
        const char* says;
    };
    // The kExitUsage cases lack a path after a source option. The kExitNotWritten cases either
    // take /folder as the report file or make the report land on an input, reached directly,
    // through sub and .., or by the *.txt pattern.
    const Case cases[] = {
        {{"/stab", out, "/nosaveload", "/folder"}, kExitUsage, "/folder needs a path"},
        {{"/stab", out, "/nosaveload", "/file", "/files", a}, kExitUsage, "/file needs a path"},
        {{"/stab", out, "/nosaveload", "/files"}, kExitUsage, "/files needs a path"},
        {{"/stab", "/folder", sub, "/nosaveload"}, kExitNotWritten, "not the option /folder"},
        {{"/stab", a, "/nosaveload", "/file", a}, kExitNotWritten, "is one of the files"},
        {{"/stab", a, "/nosaveload", "/files", roundabout}, kExitNotWritten, "is one of the"},
        {{"/stab", roundabout, "/nosaveload", "/file", pattern}, kExitNotWritten, "is one of"},
    };
    for (const Case& test : cases) {
        std::string trace;
        for (const std::string& token : test.arguments) {
            trace += " " + token;
        }
        SCOPED_TRACE(trace);
        const Outcome outcome = run(test.arguments);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, test.exitCode);
        EXPECT_NE(outcome.shown.find(test.says), std::string::npos) << outcome.shown;
        EXPECT_EQ(readFileBytes(a), "precious input");
        // Whatever the refusal, no report or other file may appear, and a keeps its bytes.
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.txt", "sub"}));
    }
}

// What the load run leaves out is passed on, and the report that is still
// written ends the run with its own exit code.
TEST_F(RunCommandLineTest, LeftOutSourcesGiveTheirExitCodeAfterTheReport) {
    const std::string a = dir.writeFile("a.txt", "a");
    const std::string out = dir.path("out.txt");
    const Outcome outcome =
        run({"/stab", out, "/nosaveload", "/files", a}, dir.path("missing.txt"));
    // The report is still written with a.txt, yet the exit code is kExitLeftOut, and
    // LeavingOutList's path and code 2 reach heard unchanged.
    EXPECT_EQ(outcome.exitCode, kExitLeftOut) << outcome.shown;
    EXPECT_EQ(listedNames(readFileBytes(out)), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(heard.paths, std::vector<std::string>{dir.path("missing.txt")});
    EXPECT_EQ(heard.codes, std::vector<uint32_t>{2});

    // A report that cannot be written is the worse news.
    const Outcome unwritten = run({"/stab", dir.path("none") + out.substr(dir.path("").size() - 1),
                                   "/nosaveload", "/files", a},
                                  dir.path("missing.txt"));
    // Here the report path is out.txt inside a "none" folder that was never made, because
    // out.substr starts at the separator ending dir.path(""). Failing to write outranks the
    // left-out source, and the message starts with "Error ".
    EXPECT_EQ(unwritten.exitCode, kExitNotWritten);
    EXPECT_EQ(unwritten.shown.rfind("Error ", 0), 0u) << unwritten.shown;
}

TEST_F(RunCommandLineTest, WithoutAReportOptionNothingRuns) {
    const std::string a = dir.writeFile("a.txt", "a");
    // A report option with nothing after it, as in the /stext case, counts as none. The run then
    // does not end, nothing is shown and no file is written.
    for (const ArgumentList& arguments :
         std::vector<ArgumentList>{{"/file", a, "/nosaveload"}, {"/files", a, "/stext"}, {}}) {
        const Outcome outcome = run(arguments);
        EXPECT_FALSE(outcome.ended);
        EXPECT_EQ(outcome.shown, "");
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"a.txt"});
}

}  // namespace
