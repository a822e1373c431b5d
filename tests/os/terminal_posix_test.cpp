/*
 * Checks that standardErrorIsTerminal answers true only for a terminal. A pseudo-terminal's slave
 * end, a temporary file and a pipe's write end each stand in for descriptor 2 within one scope.
 */
#include "os/terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Puts `fd` in place of standard error for one scope.
class StandardErrorAs {
public:
    // The duplicate keeps the real standard error so the destructor can restore it before closing
    // the copy.
    explicit StandardErrorAs(int fd) : saved(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
    ~StandardErrorAs() {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }

private:
    int saved;
};

TEST(TerminalPosixTest, OnlyATerminalCounts) {
    int master = -1;
    int slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    {
        StandardErrorAs terminal(slave);
        EXPECT_TRUE(standardErrorIsTerminal());
    }
    // The terminal ends are closed only after the scope has restored standard error.
    close(master);
    close(slave);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        StandardErrorAs redirected(fileno(file));
        EXPECT_FALSE(standardErrorIsTerminal());
    }
    std::fclose(file);

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        StandardErrorAs piped(pipeEnds[1]);
        EXPECT_FALSE(standardErrorIsTerminal());
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
