/*
 * Checks the platform-independent error-text helpers. errorText turns a numeric code into the
 * system's message, storeErrorText copies a message into an ERROR_TEXT_SIZE buffer, and
 * errorBoxText formats "Error <code>: <message>" cut to ERROR_BOX_TEXT_SIZE. Buffers start with
 * known text, so a test can tell whether a function wrote to them.
 */
#include "common/error_text.h"
#include "common/show_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ErrorTextTest, KnownCodeGivesTheSystemsTextUnknownCodeDoesNotBreak) {
    // 2 is "file not found" on both platforms.
    char notFound[ERROR_TEXT_SIZE] = "";
    errorText(2, notFound);
    char accessDenied[ERROR_TEXT_SIZE] = "";
    errorText(5, accessDenied);
    EXPECT_STRNE(notFound, "");
    EXPECT_STRNE(notFound, "Unknown Error");
    EXPECT_STRNE(notFound, accessDenied);
}

// A code the system has no message for gives the same text on both
// platforms, never one the C library makes up ("Unknown error 99999").
TEST(ErrorTextTest, CodeWithoutAMessageGivesUnknownError) {
    for (const uint32_t code : {99999u, 0x7FFF1234u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(code);
        // The buffer is seeded with "previous", so matching the expected text proves the fallback
        // was written, not left over.
        char text[ERROR_TEXT_SIZE] = "previous";
        errorText(code, text);
        EXPECT_STREQ(text, "Unknown Error");
    }
}

TEST(ErrorTextTest, StoresOnlyMessagesThatFit) {
    struct Case {
        const char* name;
        std::string message;
        bool none;
        std::string expected;
    };
    // longest is ERROR_TEXT_SIZE - 1 characters, so with its NUL it fills the buffer exactly;
    // tooLong is one character more and must be refused.
    const std::string longest(ERROR_TEXT_SIZE - 1, 'm');
    const std::string tooLong(ERROR_TEXT_SIZE, 'm');
    const Case cases[] = {
        {"none", "", true, "Unknown Error"},
        {"short", "Access is denied.\r\n", false, "Access is denied.\r\n"},
        {"empty", "", false, ""},
        {"longest that fits", longest, false, longest},
        {"too long keeps the old text", tooLong, false, "previous"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        char text[ERROR_TEXT_SIZE] = "previous";
        // A null pointer stands for "no message" and yields "Unknown Error", while an empty string
        // is stored as empty.
        storeErrorText(test.none ? nullptr : test.message.c_str(), text);
        EXPECT_EQ(std::string(text), test.expected);
    }
}

TEST(ErrorBoxTextTest, FormatsCodeAndMessageCutToTheBox) {
    struct Case {
        uint32_t code;
        std::string message;
        std::string expected;
    };
    const std::string filler(ERROR_BOX_TEXT_SIZE, 'x');
    // 0x80070005 must print as -2147024891, so the code is formatted as a signed 32-bit number.
    // The filler case expects the result cut to ERROR_BOX_TEXT_SIZE - 1 characters plus the NUL.
    const Case cases[] = {
        {2, "The system cannot find the file specified.",
         "Error 2: The system cannot find the file specified."},
        {0x80070005u, "Access is denied.", "Error -2147024891: Access is denied."},
        {5, "", "Error 5: "},
        {32, filler, ("Error 32: " + filler).substr(0, ERROR_BOX_TEXT_SIZE - 1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        char text[ERROR_BOX_TEXT_SIZE];
        errorBoxText(test.code, test.message.c_str(), text);
        EXPECT_EQ(std::string(text), test.expected);
    }
}

}  // namespace
