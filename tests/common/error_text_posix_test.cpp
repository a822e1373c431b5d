/*
 * Checks on POSIX that errorText gives strerror's text for an errno value, and that showError
 * writes "Error <code>: <text>" lines to standard error.
 */
#include "common/error_text.h"
#include "common/show_error.h"
#include "os/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(ErrorTextPosixTest, IsTheTextOfTheErrnoValue) {
    char text[ERROR_TEXT_SIZE] = "";
    errorText(ENOENT, text);
    EXPECT_STREQ(text, std::strerror(ENOENT));
}

TEST(ShowErrorPosixTest, WritesTheLineToStandardErrorCodeZeroTakesErrno) {
    const std::string notFound = std::strerror(ENOENT);
    testing::internal::CaptureStderr();
    setLastErrorCode(ENOENT);
    // Code 0 means "use the last error code", which is ENOENT (2) here because it was set on the
    // line above.
    showError(nullptr, 0);
    showError(nullptr, EACCES);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "Error 2: " + notFound + "\nError 13: " + std::strerror(EACCES) + "\n");
}

}  // namespace
