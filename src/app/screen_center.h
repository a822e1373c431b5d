#pragma once

// Where centerOnScreen puts a window whose rectangle is (left, top, right,
// bottom) on a screen of the given size: centred, one pixel wider and one
// pixel higher than before.
struct CenteredPlace {
    int x;
    int y;
    int width;
    int height;
};

CenteredPlace centeredPlace(int screenWidth, int screenHeight, int left, int top, int right,
                            int bottom);
