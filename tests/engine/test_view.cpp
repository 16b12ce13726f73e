/*
 * Checks how a View turns a frame size, a design size and a resolution policy into a visible
 * rectangle, and how that rectangle relates to frame pixels. A table runs the policies against
 * expected numbers, and each row is checked again through the design-to-frame transform, so size,
 * origin and mapping have to agree. Further tests cover the conversion from pixels to world
 * points, refused sizes and the areas the Director reports for its view. The fixture resets the
 * process-wide Director after each test, so no view carries over.
 */
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class ViewTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance()->reset(); }
};

// The expected values are rounded to two decimals (853.33 for 853.333...), so an exact comparison
// would fail.
constexpr float kTolerance = 0.01f;

} // namespace

TEST_F(ViewTest, VisibleAreaFollowsThePolicy)
{
    struct Case {
        const char* name;
        Size frame;
        Size design;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
    };
    // No-border scales by the larger frame-to-design ratio: 1080/640 = 1.6875 and 1920/960 = 2
    // give 2, so 1080/2 = 540 points are visible and (640 - 540)/2 = 50 are cut off each side.
    // Show-all takes the smaller, 1.6875: 1920/1.6875 = 1137.78 points are visible and the origin
    // drops to (960 - 1137.78)/2 = -88.89.
    const std::vector<Case> cases = {
        // No-border fills the frame and crops the axis that overflows.
        {"no-border, tall frame", {1080, 1920}, {640, 960}, ResolutionPolicy::NoBorder, {540, 960}, {50, 0}},
        {"no-border, wide frame", {1536, 2048}, {640, 960}, ResolutionPolicy::NoBorder, {640, 853.33f}, {0, 53.33f}},
        // Show-all fits the design area inside and shows the world around it.
        {"show-all, tall frame", {1080, 1920}, {640, 960}, ResolutionPolicy::ShowAll, {640, 1137.78f}, {0, -88.89f}},
        {"show-all, wide frame", {1536, 2048}, {640, 960}, ResolutionPolicy::ShowAll, {720, 960}, {-40, 0}},
        {"exact fit stretches", {1080, 1920}, {640, 960}, ResolutionPolicy::ExactFit, {640, 960}, {0, 0}},
        // The start-up grows the design area to the frame's aspect first, then no-border crops nothing.
        {"grown design, tall frame",
         {1080, 1920},
         {640, 1137.78f},
         ResolutionPolicy::NoBorder,
         {640, 1137.78f},
         {0, 0}},
        {"grown design, wide frame", {1536, 2048}, {720, 960}, ResolutionPolicy::NoBorder, {720, 960}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<View> view = View::create("test", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_EQ(view->getDesignResolutionSize(), c.design);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, kTolerance);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, kTolerance);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, kTolerance);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, kTolerance);

        // The visible rectangle is exactly the frame: its corners land on the frame's corners.
        AffineTransform toFrame = view->getDesignToFrameTransform();
        // In the first row (50, 0) has to land on (0, 0), and (590, 960) on (1080, 1920). The
        // tolerance is wider here because it counts frame pixels, after the scale has magnified
        // any float error.
        Vec2 bottomLeft = toFrame.apply(view->getVisibleOrigin());
        Vec2 topRight = toFrame.apply(view->getVisibleOrigin() + Vec2(view->getVisibleSize()));
        EXPECT_TRUE(bottomLeft.fuzzyEquals({0, 0}, 0.05f));
        EXPECT_TRUE(topRight.fuzzyEquals(Vec2(c.frame), 0.05f));
    }
}

TEST_F(ViewTest, FramePixelsMapToWorldPointsWithYUp)
{
    RefPtr<View> view = View::create("test", {1080, 1920});
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    // The scale is 1080/640 = 1.6875, so the middle pixel is 540/1.6875 = 320 points across. Pixel
    // rows count down from the top: row 0 is the upper edge of the visible area, -88.89 + 1137.78
    // = 1048.89.
    EXPECT_TRUE(view->convertFramePixelToWorld({540, 960}).fuzzyEquals({320, 480}, kTolerance));
    EXPECT_TRUE(view->convertFramePixelToWorld({0, 0}).fuzzyEquals({0, 1048.89f}, kTolerance)) << "top left";
}

TEST_F(ViewTest, RefusesEmptySizes)
{
    EXPECT_EQ(View::create("test", {0, 960}), nullptr);
    RefPtr<View> view = View::create("test", {720, 1280});
    // Neither call may change anything: the design size stays what it was after create, the
    // frame's own 720 x 1280.
    view->setDesignResolutionSize(0, 960, ResolutionPolicy::NoBorder);
    view->setFrameSize({-1, 10});
    EXPECT_EQ(view->getDesignResolutionSize(), (Size{720, 1280}));
    EXPECT_EQ(view->getFrameSize(), (Size{720, 1280}));
}

TEST_F(ViewTest, TheDirectorReportsTheViewsAreas)
{
    Director* director = Director::getInstance();
    View* view = View::create("test", {1080, 1920});
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NoBorder);
    director->setView(view);
    // The window size is the whole design area, including the 50 points cropped at each side; only
    // the visible size leaves them out.
    EXPECT_EQ(director->getWinSize(), (Size{640, 960}));
    EXPECT_NEAR(director->getVisibleSize().width, 540, kTolerance);
    EXPECT_NEAR(director->getVisibleOrigin().x, 50, kTolerance);
    // The new frame must show through the Director without another setView: the scale becomes
    // 1536/640 = 2.4, and 2048/2.4 = 853.33.
    view->setFrameSize({1536, 2048});
    EXPECT_NEAR(director->getVisibleSize().height, 853.33f, kTolerance);
    director->reset();
    EXPECT_EQ(director->getView(), nullptr);
}
