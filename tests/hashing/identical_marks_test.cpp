/*
 * Tests markIdenticalGroups, which rewrites identicalGroup in each record passed by pointer.
 * Records equal in sha1, md5 and crc32 share a number from 1 up, given in the order each group's
 * first member appears, and records with no twin get 0. Fixed cases pin this numbering, and a
 * seeded random run compares it with the pairwise reference.
 */
#include "hashing/identical_marks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/pairwise_groups.h"

namespace {

// Records whose digests are all derived from one number, so equal numbers
// mean identical files.
std::vector<FileItem> itemsWithContents(const std::vector<int>& contents) {
    std::vector<FileItem> items(contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        // memset keeps only the low byte, but for the small numbers used here all three digests
        // differ whenever the numbers differ.
        std::memset(items[i].sha1, contents[i], sizeof items[i].sha1);
        std::memset(items[i].md5, contents[i] * 3, sizeof items[i].md5);
        items[i].crc32 = static_cast<uint32_t>(contents[i]) * 7;
        items[i].identicalGroup = 99;  // stale marks are always replaced
    }
    return items;
}

std::vector<int32_t> groupsOf(std::vector<FileItem>& items) {
    std::vector<FileItem*> pointers;
    for (FileItem& item : items) {
        pointers.push_back(&item);
    }
    // Only pointers are passed, so the marks land in items itself and are read back in order.
    markIdenticalGroups(pointers.data(), pointers.size());
    std::vector<int32_t> groups;
    for (const FileItem& item : items) {
        groups.push_back(item.identicalGroup);
    }
    return groups;
}

// The pairwise numbering, kept as the reference the fast one must match.
std::vector<int32_t> pairwiseGroupNumbers(std::vector<FileItem> items) {
    pairwiseGroups(items);
    std::vector<int32_t> groups;
    for (const FileItem& item : items) {
        groups.push_back(item.identicalGroup);
    }
    return groups;
}

TEST(IdenticalMarksTest, GroupsAreNumberedInTheOrderOfTheirFirstMember) {
    struct Case {
        std::vector<int> contents;
        std::vector<int32_t> groups;
    };
    // In the interleaved case, 8 first appears at index 0 and gets 1, 9 at index 1 gets 2, and 4
    // at index 3 gets 3.
    const Case cases[] = {
        {{}, {}},
        {{1}, {0}},
        {{1, 2, 3}, {0, 0, 0}},
        // Three identical files, then two others: 1 and 2.
        {{5, 5, 5, 6, 6, 7}, {1, 1, 1, 2, 2, 0}},
        // Interleaved: numbers follow the first member's position.
        {{8, 9, 8, 4, 9, 4}, {1, 2, 1, 3, 2, 3}},
        {{1, 2, 3, 3, 2, 1}, {1, 2, 3, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<FileItem> items = itemsWithContents(c.contents);
        EXPECT_EQ(groupsOf(items), c.groups);
    }
}

TEST(IdenticalMarksTest, AllThreeDigestsMustBeEqual) {
    std::vector<FileItem> items = itemsWithContents({1, 1, 1, 1});
    items[1].crc32 ^= 1;
    items[2].md5[15] ^= 1;
    items[3].sha1[19] ^= 1;
    // Each record differs from every other in one digest, so no pair matches on all three and
    // every mark is 0.
    EXPECT_EQ(groupsOf(items), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(IdenticalMarksTest, RemovedSlotsTakePart) {
    std::vector<FileItem> items = itemsWithContents({3, 3, 4});
    // The removed flag does not exclude a record: it still joins its group and numbers it.
    items[0].flags |= kItemRemoved;
    EXPECT_EQ(groupsOf(items), (std::vector<int32_t>{1, 1, 0}));
}

TEST(IdenticalMarksTest, MatchesThePairwiseNumbering) {
    // Few distinct contents among many records, so groups overlap densely.
    uint32_t state = 2463534242u;
    for (const int distinct : {2, 7, 40}) {
        std::vector<int> contents;
        for (int i = 0; i < 300; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            contents.push_back(static_cast<int>(state % static_cast<uint32_t>(distinct)));
        }
        std::vector<FileItem> items = itemsWithContents(contents);
        EXPECT_EQ(groupsOf(items), pairwiseGroupNumbers(items)) << distinct;
    }
}

TEST(IdenticalMarksTest, GroupColoursRepeatEveryEight) {
    EXPECT_EQ(groupColour(1), 0xFFE8FFu);
    EXPECT_EQ(groupColour(8), 0xFFE8E8u);
    // Group 9 takes group 1's colour, so the palette repeats every eight groups.
    EXPECT_EQ(groupColour(9), groupColour(1));
    EXPECT_EQ(groupColour(7), 0xFFE8D0u);
    EXPECT_EQ(kClipboardMatchColour, 0xE8FFE8u);
}

}  // namespace
