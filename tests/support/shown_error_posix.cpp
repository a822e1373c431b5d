/*
 * Captures standard error through googletest's internal capture from construction until the text
 * is read or the object goes.
 */
#include <gtest/gtest.h>

#include "support/shown_error.h"

ShownError::ShownError() {
    testing::internal::CaptureStderr();
}

ShownError::~ShownError() {
    // Ends the capture if text() never did, so standard error is no longer captured after the
    // object goes.
    if (!taken) {
        testing::internal::GetCapturedStderr();
    }
}

std::string ShownError::text() {
    taken = true;
    return testing::internal::GetCapturedStderr();
}
