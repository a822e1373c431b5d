// The English language file shipped beside the program for users who do not
// read Chinese: it must translate every key the program writes, and its
// format texts must read the same arguments as the built-in ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ini_entries.h"
#include "lang/format_check.h"
#include "lang/language_file.h"
#include "os/builtin_string.h"
#include "support/test_bytes.h"

namespace {

// "[section]key" for every key line, with its value.
std::vector<std::pair<std::string, std::string>> keyedValues(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> values;
    std::string section;
    for (const std::string& entry : iniEntries(text)) {
        if (entry.front() == '[') {
            section = entry;
            continue;
        }
        const size_t equals = entry.find('=');
        values.emplace_back(section + entry.substr(0, equals),
                            equals == std::string::npos ? "" : entry.substr(equals + 1));
    }
    return values;
}

TEST(EnglishLanguageFileTest, TranslatesEveryKeyTheProgramWrites) {
    const auto written = keyedValues(readFileBytes(GOLDEN_LANGUAGE_FILE));
    const auto english = keyedValues(readFileBytes(ENGLISH_LANGUAGE_FILE));
    ASSERT_FALSE(written.empty());
    ASSERT_EQ(english.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(english[i].first, written[i].first);
        // The translator's name and address are the only keys left empty.
        if (english[i].first.rfind("[general]", 0) != 0) {
            EXPECT_FALSE(english[i].second.empty()) << english[i].first;
        }
    }
}

TEST(EnglishLanguageFileTest, FormatTextsReadTheBuiltInArguments) {
    LanguageFile file;
    ASSERT_TRUE(file.load(ENGLISH_LANGUAGE_FILE));
    file.setSection("strings");
    int formats = 0;
    for (const auto& entry : keyedValues(readFileBytes(ENGLISH_LANGUAGE_FILE))) {
        if (entry.first.rfind("[strings]", 0) != 0) {
            continue;
        }
        const uint32_t id = static_cast<uint32_t>(std::atoi(entry.first.c_str() + 9));
        char builtIn[4096];
        ASSERT_GT(loadBuiltinString(id, builtIn, sizeof builtIn), 0u) << id;
        char translated[LanguageFile::kValueSize];
        ASSERT_TRUE(file.lookupTranslation(id, translated, sizeof translated)) << id;
        EXPECT_TRUE(formatConversionsMatch(translated, builtIn)) << id << ": " << translated;
        formats += std::string(builtIn).find('%') != std::string::npos ? 1 : 0;
    }
    // 4, 5, 11, 14, 15 and 16 take arguments.
    EXPECT_EQ(formats, 6);
}

}  // namespace
