/*
 * Checks centeredPlace, which returns a window's top-left corner centred on the screen, together
 * with its width and height each one pixel larger than right minus left and bottom minus top.
 */
#include "app/screen_center.h"

#include <gtest/gtest.h>

namespace {

struct CenterCase {
    int screenWidth, screenHeight, left, top, right, bottom;
    CenteredPlace place;
};

TEST(ScreenCenterTest, CentresAndAddsOnePixelEachWay) {
    // Size is right - left + 1, and the corner is (screen - size) / 2 truncated toward zero. For
    // example, 1280 and 401 give 879 / 2 = 439, and 800 and 1003 give -203 / 2 = -101.
    const CenterCase cases[] = {
        {1280, 1024, 0, 0, 400, 300, {439, 361, 401, 301}},
        {1280, 1024, 100, 50, 501, 351, {439, 361, 402, 302}},
        // Truncation toward zero, also below zero for a window larger than
        // the screen.
        {800, 600, 0, 0, 1000, 700, {-100, -50, 1001, 701}},
        {800, 600, 0, 0, 1002, 604, {-101, -2, 1003, 605}},
        {0, 0, 0, 0, 0, 0, {0, 0, 1, 1}},
    };
    for (const CenterCase& test : cases) {
        const CenteredPlace got = centeredPlace(test.screenWidth, test.screenHeight, test.left,
                                                test.top, test.right, test.bottom);
        EXPECT_EQ(got.x, test.place.x) << test.right;
        EXPECT_EQ(got.y, test.place.y) << test.right;
        EXPECT_EQ(got.width, test.place.width) << test.right;
        EXPECT_EQ(got.height, test.place.height) << test.right;
    }
}

}  // namespace
