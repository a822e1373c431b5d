/*
 * Checks LeftOutLines, which writes one line to a stream for each path given to onLeftOut. Each
 * line holds the path with every control character replaced by '?', then errorText's reason for a
 * nonzero error code or "cannot be read" for zero. When a status line is present, it is finished
 * first.
 */
#include "app/left_out_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/error_text.h"
#include "hashing/status_line.h"
#include "support/temp_dir.h"

namespace {

class CountingStatusLine : public StatusLine {
public:
    void show(const char*) override {}
    void finish() override { ++finished; }
    int finished = 0;
};

// Rewinds because the writes left the position at the end, then reads until fread returns nothing.
std::string streamText(std::FILE* stream) {
    std::string text;
    std::rewind(stream);
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        text.append(buffer, got);
    }
    return text;
}

// One line per left-out path with the system's reason, the name harmless for
// a terminal, and the progress line erased before each.
TEST(LeftOutLinesTest, OneEscapedLinePerPathAfterTheProgressLineIsGone) {
    TempDir dir;
    // w+b lets the same stream be written and read back, in binary so "\n" is not turned into
    // "\r\n".
    std::FILE* stream = std::fopen(dir.path("lines.txt").c_str(), "w+b");
    ASSERT_NE(stream, nullptr);
    CountingStatusLine status;
    LeftOutLines lines(stream, &status);
    lines.onLeftOut("/data/evil\x1b]0;x\x07.bin", 2);
    lines.onLeftOut("/data/unreadable", 0);
    char reason[ERROR_TEXT_SIZE] = "";
    errorText(2, reason);
    EXPECT_EQ(streamText(stream), std::string("Left out /data/evil?]0;x?.bin: ") + reason +
                                      "\nLeft out /data/unreadable: cannot be read\n");
    EXPECT_EQ(status.finished, 2);
    std::fclose(stream);

    std::FILE* plain = std::fopen(dir.path("plain.txt").c_str(), "w+b");
    ASSERT_NE(plain, nullptr);
    LeftOutLines withoutStatus(plain, nullptr);
    withoutStatus.onLeftOut("x", 0);
    EXPECT_EQ(streamText(plain), "Left out x: cannot be read\n");
    std::fclose(plain);
}

}  // namespace
