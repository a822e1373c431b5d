/*
 * Feeds pairs of printf formats to formatConversionsMatch. It accepts a translated candidate only
 * when its conversions read the same argument types in the same order as the built-in reference,
 * while flags, widths and precisions may differ and each "*" must match. Some formats are refused
 * whatever the reference: %n, positional arguments, unknown or misplaced length modifiers, a stray
 * "%", and widths or precisions of 10000 or more. The second test caps the number of conversions
 * at 16.
 */
#include "lang/format_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FormatCheckTest, AcceptsOnlyTheSameArgumentsInTheSameOrder) {
    // candidate is the translated text, reference the built-in one, and accepted the expected
    // verdict.
    const struct {
        const char* candidate;
        const char* reference;
        bool accepted;
    } cases[] = {
        // Accepted: same arguments, other words, flags, widths and lengths
        // that do not change the argument's type.
        {"Loading %s", "載入... %s", true},
        {"%d%% done: %s", "載入 %d%%... %s", true},
        {"no conversion at all", "N / A", true},
        {"100%% sure", "N / A", true},
        {"%-5d|%+d|% d|%#x|%05d", "%d %d %d %d %d", true},
        {"%x or %X or %o or %u or %i or %c", "%d %d %d %d %d %d", true},
        {"%hd %hhu", "%d %d", true},
        {"%.10s", "%s", true},
        {"%20.3s", "%s", true},
        {"%*d", "%*d", true},
        {"%.*s", "%.*s", true},
        {"%ld %lld %zu %jd %td", "%ld %lld %zu %jd %td", true},
        {"%.2f %e %g %lf", "%f %f %f %f", true},
        {"%Lf", "%Lf", true},
        {"%p", "%p", true},
        {"%9999d", "%d", true},
        // Refused: a different number, order or type of arguments.
        {"%s%s%s%s%s%s%s%s", "載入... %s", false},
        {"%s", "%d 檔案", false},
        {"%d", "載入... %s", false},
        {"%s %d", "%d %s", false},
        {"only %d", "%d%%... %s", false},
        {"no conversion", "%d 檔案", false},
        {"%d %s extra %d", "%d %s", false},
        {"%p.%p", "載入... %s", false},
        {"%ld", "%d", false},
        {"%lld", "%ld", false},
        {"%f", "%d", false},
        {"%Lf", "%f", false},
        {"%ls", "%s", false},
        {"%lc", "%c", false},
        {"%p", "%s", false},
        {"%zu", "%u", false},
        // Refused: a "*" reads an int the program does not pass.
        {"%*d", "%d", false},
        {"%.*s", "%s", false},
        {"%d", "%*d", false},
        // Refused whatever the reference: formats printf would misread.
        {"%n%n", "%d %d", false},
        {"%hn", "%d", false},
        {"%d and 100%", "%d", false},
        {"%", "", false},
        {"%1$s", "%s", false},
        {"%2$d %1$s", "%s %d", false},
        {"%10$", "", false},
        {"%q", "", false},
        {"%hs", "%s", false},
        {"%Ld", "%d", false},
        {"%lp", "%p", false},
        {"%I64d", "%d", false},
        {"%'d", "%d", false},
        {"%10000d", "%d", false},
        {"%.10000s", "%s", false},
        // A lone "%" before a space or the end is no "%%".
        {"50 % off %s", "%s", false},
        {"%%%s", "%s", true},
        {"%%%", "", false},
    };
    for (const auto& test : cases) {
        // Names the failing pair, since one loop covers all cases.
        SCOPED_TRACE(std::string(test.candidate) + " for " + test.reference);
        EXPECT_EQ(formatConversionsMatch(test.candidate, test.reference), test.accepted);
    }
}

TEST(FormatCheckTest, MoreArgumentsThanAnyTextUsesAreRefused) {
    std::string many;
    // 17 conversions, one more than the limit, so even a format compared with itself is refused.
    for (int i = 0; i < 17; ++i) {
        many += "%d";
    }
    EXPECT_FALSE(formatConversionsMatch(many.c_str(), many.c_str()));
    // Dropping the first "%d" leaves 16, which is accepted, so the limit falls exactly between 16
    // and 17.
    const std::string sixteen = many.substr(2);
    EXPECT_TRUE(formatConversionsMatch(sixteen.c_str(), sixteen.c_str()));
}

}  // namespace
