/*
 * Checks both sides of showing a fixed frame in a window of another shape: where the frame is
 * drawn, and which frame pixel a window point falls on.
 */
#include "engine/platform/common/FramePresenter.h"

#include <gtest/gtest.h>

using engine::FramePresenter;
using engine::Rect;
using engine::Size;
using engine::Vec2;

TEST(WindowHost, FrameFitsTheWindowKeepingItsAspectWithCentredBars)
{
    struct Case {
        Size window;
        Rect shown;
    };
    const Size frame(720, 1280);
    // The smaller ratio wins: 1000/1280 = 0.78125 makes the frame 720 * 0.78125 = 562.5 wide,
    // leaving bars of (1000 - 562.5)/2 = 218.75.
    for (const Case& c : {Case{{1000, 1000}, {218.75f, 0, 562.5f, 1000}}, Case{{360, 1280}, {0, 320, 360, 640}},
                          Case{{720, 1280}, {0, 0, 720, 1280}}}) {
        EXPECT_EQ(FramePresenter::fit(frame, c.window), c.shown);
    }
}

TEST(WindowHost, MousePositionsMapToFramePixelsThroughTheBars)
{
    const Size frame(720, 1280), window(1000, 1000);
    struct Case {
        Vec2 windowPoint, framePixel;
    };
    // The last point lies in the left bar and is not clamped to the frame: (100 - 218.75)/0.78125
    // = -152.
    for (const Case& c : {Case{{218.75f, 0}, {0, 0}}, Case{{500, 500}, {360, 640}}, Case{{781.25f, 1000}, {720, 1280}},
                          Case{{100, 250}, {-152, 320}}}) {
        EXPECT_TRUE(FramePresenter::toFramePixel(c.windowPoint, frame, window).fuzzyEquals(c.framePixel, 0.01f))
            << c.windowPoint.x << "," << c.windowPoint.y;
    }
    // A minimised window shows nothing: its corner is not a point of the frame.
    const Vec2 none = FramePresenter::toFramePixel({0, 0}, frame, {0, 0});
    EXPECT_TRUE(none.x < 0 && none.y < 0);
}
