#include "app/link_address.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkAddressTest, OnlyWebAndMailAddressesMayBeOpened) {
    const struct {
        const char* address;
        bool safe;
    } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/x?y", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:someone@example.org", true},
        {"", false},
        {"http:/x", false},
        {"\\\\host\\share\\x.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"file:///C:/x.exe", false},
        {"javascript:alert(1)", false},
        {" https://example.org", false},
        {"https", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isSafeLinkAddress(test.address), test.safe) << test.address;
    }
}

}  // namespace
