/*
 * Tests markClipboardHashes, which sets each record's clipMatch from hash texts found in a fake
 * clipboard, and the ASCII case-insensitive search containsNoCase. The expected marks show 1 for
 * an MD5 match, 2 for a SHA1 match, 1 when both hashes of a record match, and 0 otherwise once
 * there is any text. Each record starts at 7, so a record the marking leaves alone is visible.
 */
#include "hashing/clipboard_marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/clipboard_text.h"
#include "settings/app_options.h"
#include "support/fake_clipboard.h"

namespace {

// MD5 bytes 0x11 * (n + 1) and SHA1 bytes 0xA0 + n, so every record's texts
// differ and are easy to write.
std::vector<FileItem> sampleItems(size_t count) {
    std::vector<FileItem> items(count);
    for (size_t n = 0; n < count; ++n) {
        // Record 0 gets MD5 "11" repeated 16 times and record 1 gets "22" repeated 16 times.
        // Record 1's SHA1 is "a1" repeated 20 times and record 2's is "a2" repeated 20 times.
        std::memset(items[n].md5, static_cast<int>(0x11 * (n + 1)), sizeof items[n].md5);
        std::memset(items[n].sha1, static_cast<int>(0xA0 + n), sizeof items[n].sha1);
        items[n].clipMatch = 7;
    }
    return items;
}

std::string repeat(const char* pair, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) {
        text += pair;
    }
    return text;
}

// markClipboardHashes takes an array of record pointers, so this builds one and then reads
// clipMatch back in record order.
std::vector<int32_t> marksOf(std::vector<FileItem>& items, FakeClipboard& clipboard) {
    std::vector<FileItem*> pointers;
    for (FileItem& item : items) {
        pointers.push_back(&item);
    }
    markClipboardHashes(pointers.data(), pointers.size(), clipboard);
    std::vector<int32_t> marks;
    for (const FileItem& item : items) {
        marks.push_back(item.clipMatch);
    }
    return marks;
}

TEST(ClipboardMarksTest, MarksRecordsWhoseHashIsInTheText) {
    const std::string md5First = repeat("11", 16);
    const std::string md5Second = repeat("22", 16);
    const std::string sha1Second = repeat("a1", 20);
    const std::string sha1Third = repeat("a2", 20);
    struct Case {
        const char* name;
        std::string text;
        std::vector<int32_t> marks;
    };
    // In "past the limit", 230 spaces and 32 digits end at character 262. In "ends at the limit",
    // 222 + 32 ends at exactly 254 and is still found.
    const Case cases[] = {
        {"md5 alone", md5First, {1, 0, 0}},
        {"upper case", "sum: " + repeat("A2", 20) + "\r\n", {0, 0, 2}},
        {"md5 of one, sha1 of another", md5First + " " + sha1Third, {1, 0, 2}},
        {"both hashes of one record", sha1Second + md5Second, {0, 1, 0}},
        {"unrelated text", "hello", {0, 0, 0}},
        // The hash starts after character 254 and is never seen.
        {"past the limit", std::string(230, ' ') + md5First, {0, 0, 0}},
        {"ends at the limit", std::string(254 - 32, ' ') + md5First, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        FakeClipboard clipboard;
        clipboard.text = c.text;
        std::vector<FileItem> items = sampleItems(3);
        EXPECT_EQ(marksOf(items, clipboard), c.marks) << c.name;
    }
}

// With no text, or an empty one, every record keeps its 7. Unrelated text, by contrast, resets the
// marks to 0.
TEST(ClipboardMarksTest, NoTextKeepsTheMarks) {
    for (const bool hasText : {false, true}) {
        FakeClipboard clipboard;
        clipboard.hasText = hasText;  // an empty text counts as none
        std::vector<FileItem> items = sampleItems(2);
        EXPECT_EQ(marksOf(items, clipboard), (std::vector<int32_t>{7, 7})) << hasText;
    }
}

TEST(ClipboardMarksTest, SearchTriesEveryPositionIgnoringAsciiCase) {
    struct Case {
        const char* text;
        const char* pattern;
        bool found;
    };
    // In the last case, the pattern matches from the second byte, the '\' after 0xB3, so a match
    // is tried at every byte. An empty pattern counts as found.
    const Case cases[] = {
        {"abcDEF", "cde", true},
        {"abc", "abcd", false},
        {"aab", "ab", true},
        {"", "a", false},
        {"xyz", "", true},
        {"\xB3\x5C"
         "ab",
         "\\AB", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(containsNoCase(c.text, c.pattern), c.found) << c.text << " " << c.pattern;
    }
}

}  // namespace
