/*
 * Checks how ObjectMap pairs objects with window handles in slots. Capacity starts at zero and
 * grows one step at a time: 8 slots by default, or 2 when the map is built with 2. A lookup by
 * handle returns the object in the earliest slot holding that handle. Detach frees a slot, and the
 * next attach fills the lowest free slot before growing. indexOf reports slot positions so the
 * tests can check the order in which slots are reused.
 */
#include "app/object_map.h"

#include <gtest/gtest.h>

namespace {

// Distinct addresses standing for objects and window handles.
int objects[20];
int windows[20];

TEST(ObjectMapTest, StartsEmptyAndFindsWhatWasAttached) {
    ObjectMap map;
    EXPECT_EQ(map.capacity(), 0u);
    EXPECT_EQ(map.lookup(&windows[0]), nullptr);
    EXPECT_FALSE(map.detach(&objects[0]));
    ASSERT_TRUE(map.attach(&objects[0], &windows[0]));
    ASSERT_TRUE(map.attach(&objects[1], &windows[1]));
    // Both entries fit in the single step of 8 slots that the first attach allocated.
    EXPECT_EQ(map.capacity(), 8u);
    EXPECT_EQ(map.lookup(&windows[0]), &objects[0]);
    EXPECT_EQ(map.lookup(&windows[1]), &objects[1]);
    EXPECT_EQ(map.lookup(&windows[2]), nullptr);
    // Free entries hold null handles: a null handle never finds one.
    EXPECT_EQ(map.lookup(nullptr), nullptr);
}

TEST(ObjectMapTest, TheNinthAttachGrowsByTheStepKeepingEveryEntry) {
    ObjectMap map;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(map.attach(&objects[i], &windows[i]));
    }
    EXPECT_EQ(map.capacity(), 8u);
    // All 8 slots are full, so this attach adds a second step of 8 and lands in slot 8, the first
    // new slot.
    ASSERT_TRUE(map.attach(&objects[8], &windows[8]));
    EXPECT_EQ(map.capacity(), 16u);
    EXPECT_EQ(map.indexOf(&objects[8]), 8);
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(map.lookup(&windows[i]), &objects[i]) << i;
    }
}

TEST(ObjectMapTest, DetachFreesTheEntryAndTheNextAttachReusesTheFirstFree) {
    ObjectMap map;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(map.attach(&objects[i], &windows[i]));
    }
    EXPECT_TRUE(map.detach(&objects[5]));
    EXPECT_TRUE(map.detach(&objects[2]));
    EXPECT_FALSE(map.detach(&objects[2]));
    EXPECT_EQ(map.lookup(&windows[2]), nullptr);
    // Slots 5 and 2 are now free, so the lowest (2) is filled first and then 5, with no growth.
    ASSERT_TRUE(map.attach(&objects[10], &windows[10]));
    EXPECT_EQ(map.indexOf(&objects[10]), 2);
    ASSERT_TRUE(map.attach(&objects[11], &windows[11]));
    EXPECT_EQ(map.indexOf(&objects[11]), 5);
    EXPECT_EQ(map.capacity(), 8u);
}

TEST(ObjectMapTest, TheFirstMatchAnswers) {
    ObjectMap map(2);
    ASSERT_TRUE(map.attach(&objects[0], &windows[0]));
    // Two objects share one handle, so lookup answers with the earlier slot's object until that
    // one is detached.
    ASSERT_TRUE(map.attach(&objects[1], &windows[0]));
    EXPECT_EQ(map.lookup(&windows[0]), &objects[0]);
    ASSERT_TRUE(map.detach(&objects[0]));
    EXPECT_EQ(map.lookup(&windows[0]), &objects[1]);
    // Object 2 reuses slot 0; object 3 then finds no free slot and grows the map by its step of 2,
    // to 4.
    ASSERT_TRUE(map.attach(&objects[2], &windows[2]));
    ASSERT_TRUE(map.attach(&objects[3], &windows[3]));
    EXPECT_EQ(map.capacity(), 4u);
}

}  // namespace
