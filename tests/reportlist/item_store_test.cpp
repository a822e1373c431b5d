/*
 * Checks the item array behind TestList. It covers growth in steps with items kept across growth,
 * reuse of removed slots, and release of every stored item when the list goes. It also checks that
 * findSameItem gives the same answer through its keyed index as through a plain scan, including
 * after slots are reused or flagged as removed by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "reportlist/test_list.h"

TEST(ItemStore, GrowsToHoldEveryItemAndKeepsItemsAcrossGrowth) {
    TestList list;
    // With a step of 4, thirteen items force several growths, and capacity must cover the count
    // after every add.
    list.growStep = 4;
    int grown = 0;
    int capacity = list.itemArray().capacity();
    for (int i = 0; i < 13; ++i) {
        ASSERT_NE(list.addItem(TestItem(std::to_string(i).c_str(), i)), nullptr);
        EXPECT_GE(list.itemArray().capacity(), list.itemCount()) << i;
        if (list.itemArray().capacity() != capacity) {
            capacity = list.itemArray().capacity();
            ++grown;
        }
    }
    // Growth happens in steps, not once per item.
    EXPECT_LT(grown, 13);
    EXPECT_EQ(list.itemCount(), 13);
    EXPECT_EQ(list.added, 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(list.at(i).size, i);
        EXPECT_STREQ(list.at(i).name, std::to_string(i).c_str());
        // Stored items start with image index -1.
        EXPECT_EQ(list.at(i).imageIndex, -1);
    }
}

TEST(ItemStore, ReuseRefillsTheFirstRemovedSlotKeepingItsImage) {
    TestList list;
    for (const char* name : {"a", "b", "c"}) {
        list.addItem(TestItem(name));
    }
    list.at(1).imageIndex = 5;
    list.at(2).imageIndex = 6;
    // Removing 2 and then 1 leaves two free slots. The lower one, slot 1, is refilled and keeps
    // its image 5 rather than the new item's 9.
    list.removeItem(2);
    list.removeItem(1);

    TestItem fresh("d", 4);
    fresh.imageIndex = 9;
    ReportItem* stored = list.addItem(fresh);
    EXPECT_EQ(stored, list.itemAt(1));
    EXPECT_EQ(list.itemCount(), 3);
    EXPECT_EQ(list.added, 3);  // a refilled slot is not an added item
    EXPECT_STREQ(list.at(1).name, "d");
    EXPECT_EQ(list.at(1).imageIndex, 5);
    EXPECT_FALSE(list.at(1).isRemoved());

    // "e" fills the remaining free slot 2, and "f" is appended, which makes the count 4.
    list.addItem(TestItem("e"));
    EXPECT_STREQ(list.at(2).name, "e");
    list.addItem(TestItem("f"));
    EXPECT_EQ(list.itemCount(), 4);
}

TEST(ItemStore, WithoutReuseRemovedSlotsStay) {
    TestList list;
    // With reuse off, the removed slot stays flagged and the new item is appended after it.
    list.reuseFreeSlots = false;
    list.addItem(TestItem("a"));
    list.removeItem(0);
    list.addItem(TestItem("b"));
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_TRUE(list.at(0).isRemoved());
}

TEST(ItemStore, ReleaseItemsReleasesEveryItemOnce) {
    int releases = 0;
    {
        TestList list;
        TestItem item("a");
        item.releases = &releases;
        // The same item added twice fills two slots. One slot is removed, yet there are two
        // releases in all once the list is gone.
        list.addItem(item);
        list.addItem(item);
        list.removeItem(0);
    }
    EXPECT_EQ(releases, 2);
}

// The index must give what the scan gives: the first live item, in index
// order, that sameItem accepts.
TEST(ItemStore, FindSameItemAgreesWithTheScan) {
    for (bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "indexed" : "scan");
        // The second argument picks the index or the scan. Reuse is off so that indices stay fixed
        // while items are removed.
        TestList list(nullptr, keyed);
        list.reuseFreeSlots = false;
        for (const char* name : {"Alpha", "beta", "ALPHA", "gamma", "alpha"}) {
            list.addItem(TestItem(name));
        }
        // Matching ignores case: "aLpHa" finds "Alpha" at 0, then "ALPHA" at 2 once 0 is removed,
        // and nothing once 0, 2 and 4 are removed.
        TestItem alpha("aLpHa");
        EXPECT_EQ(list.findSameItem(alpha), list.itemAt(0));
        list.removeItem(0);
        EXPECT_EQ(list.findSameItem(alpha), list.itemAt(2));
        list.removeItem(2);
        list.removeItem(4);
        EXPECT_EQ(list.findSameItem(alpha), nullptr);
        TestItem missing("delta");
        EXPECT_EQ(list.findSameItem(missing), nullptr);
    }
}

TEST(ItemStore, FindSameItemFollowsReusedSlots) {
    TestList list;
    list.addItem(TestItem("old"));
    list.addItem(TestItem("kept"));
    list.removeItem(0);
    // "new" refills slot 0, so "old" is no longer found, and "NEW" finds slot 0.
    list.addItem(TestItem("new"));
    TestItem old("old");
    TestItem fresh("NEW");
    EXPECT_EQ(list.findSameItem(old), nullptr);
    EXPECT_EQ(list.findSameItem(fresh), list.itemAt(0));
    // A slot flagged by hand, as the reload does, is found free too after a fill.
    list.at(1).flags |= kItemRemoved;
    // The fill takes in the hand-set flag, so the next add refills slot 1 instead of appending.
    list.fillList(false);
    list.addItem(TestItem("again"));
    EXPECT_STREQ(list.at(1).name, "again");
    EXPECT_EQ(list.itemCount(), 2);
}
