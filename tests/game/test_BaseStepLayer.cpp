/*
 * Puts a small step screen into a running scene and checks what the base class does for it: button
 * dispatch, the entrance of the corner buttons, the pulsing next button, background scaling, the
 * back key and the finger prompt. Adding the screen to the scene starts its entrance, after which
 * a test moves time on with frames() and seconds() and reads node positions and scales between the
 * steps. Starting values therefore have to be read before time moves. The click table and the back
 * key handler are static, shared by all screens and not owned by one.
 */
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/timing/Action.h"
#include "engine/ui/Widget.h"
#include "tests/game/support/FixtureScreen.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Records by name the widgets that reach touchEnd, which shows whether a tap was taken by the
// click table or passed on to the screen.
class FrameworkScreen : public FixtureScreen {
public:
    static FrameworkScreen* create(std::vector<std::string> slide = {"btn_home", "btn_more"})
    {
        // The callback refers to the local slide and moves out of it, so it may run once only, and
        // only while create is still on the stack.
        return engine::createConfigured<FrameworkScreen>(
            [&slide](FrameworkScreen& screen) { screen.slideButtons = std::move(slide); });
    }
    void touchEnd(engine::ui::Widget* widget) override { touched.push_back(widget->getName()); }
    std::vector<std::string> touched;
};

class BaseStepLayerTest : public GameTest {
protected:
    // With the default frame the area is exactly 640 x 960, so tests can use 640 as the right edge
    // and 320 as the middle.
    explicit BaseStepLayerTest(engine::Size frame = {640, 960}) : GameTest(frame) {}
    FrameworkScreen* enter(std::vector<std::string> slide = {"btn_home", "btn_more"})
    {
        FrameworkScreen* screen = FrameworkScreen::create(std::move(slide));
        scene->addChild(screen);
        return screen;
    }
    static engine::Node* node(FrameworkScreen* screen, const std::string& name)
    {
        return screen->studioLayer->getNodeByName(name);
    }
};

TEST_F(BaseStepLayerTest, TheTableAnswersBeforeTheScreenAndRefusesEmptyHandlers)
{
    // Has to exist before the screen enters, because the lines looked for are written during the
    // entrance.
    engine::LogCapture log;
    FrameworkScreen* screen = enter();
    EXPECT_TRUE(log.contains("BaseStepLayer::onEnter()"));
    EXPECT_TRUE(log.contains("===:btn_next"));
    EXPECT_TRUE(log.contains("BaseStepLayer::onEnterTransitionDidFinish()"));
    std::vector<std::string> handled;
    BaseStepLayer::insertBtnClick("btn_quiet",
                                  [&](engine::ui::Widget* w) { handled.push_back("first " + w->getName()); });
    // Replaces the handler registered just above: the single tap must record the bare name,
    // without "first ". Both are added after the screen entered, so the table is consulted at the
    // time of the tap.
    BaseStepLayer::insertBtnClick("btn_quiet", [&](engine::ui::Widget* w) { handled.push_back(w->getName()); });
    // An empty handler is not stored. The tap on this button then finds no entry and goes to the
    // screen's touchEnd.
    BaseStepLayer::insertBtnClick("btn_loud", nullptr);
    EXPECT_EQ(BaseStepLayer::clickBtns.count("btn_loud"), 0u);
    tapNode(node(screen, "btn_quiet"));
    tapNode(node(screen, "btn_loud"));
    EXPECT_EQ(handled, std::vector<std::string>{"btn_quiet"});
    EXPECT_EQ(screen->touched, std::vector<std::string>{"btn_loud"});
}

TEST_F(BaseStepLayerTest, CornerButtonsSlideInFromTheirSideOneAfterTheOther)
{
    FrameworkScreen* screen = enter();
    engine::Node* home = node(screen, "btn_home"); // at the exact middle: from the left
    engine::Node* more = node(screen, "btn_more"); // right of the middle
    // The resting places are read before any time passes; the slide moves the buttons out first
    // and must bring them back to exactly these points.
    const engine::Vec2 homePlace = home->getPosition();
    const engine::Vec2 morePlace = more->getPosition();
    EXPECT_FALSE(home->isVisible());
    frames(2);
    EXPECT_TRUE(home->isVisible());
    EXPECT_LT(home->getPositionX(), 0.0f);
    EXPECT_EQ(more->getPosition(), morePlace); // not started yet
    seconds(0.15f);
    EXPECT_GT(more->getPositionX(), 640.0f);
    // Unlike btn_home, this button is moved by the slide but not revealed: it is still hidden on
    // the way and at its place.
    EXPECT_FALSE(more->isVisible());
    seconds(1.3f);
    EXPECT_EQ(home->getPosition(), homePlace);
    EXPECT_EQ(more->getPosition(), morePlace);
    EXPECT_FALSE(more->isVisible());
}

class HDFrameTest : public BaseStepLayerTest {
protected:
    // 2048 / 960 is the smaller ratio here, so the area is 720 x 960 points and its middle lies at
    // 360.
    HDFrameTest() : BaseStepLayerTest({1536, 2048}) {}
};

TEST_F(HDFrameTest, AButtonAtTheExactMiddleOfA720PointWideAreaSlidesInFromTheLeft)
{
    // Built without enter(), because the button has to be moved before addChild starts the
    // entrance. At x = 360 it is right of 320, the middle of the base width, so a comparison with
    // that fixed value would bring it in from the wrong side.
    FrameworkScreen* screen = FrameworkScreen::create();
    engine::Node* home = node(screen, "btn_home");
    home->setPositionX(360.0f);
    scene->addChild(screen);
    frames(2);
    EXPECT_LT(home->getPositionX(), 0.0f);
}

TEST_F(BaseStepLayerTest, WithoutTheFirstCornerButtonTheNextStartsAtOnce)
{
    // A name missing from the layout takes up no turn: after two frames btn_more is already beyond
    // the right edge, where with btn_home ahead of it it had not yet moved.
    FrameworkScreen* screen = enter({"btn_absent", "btn_more"});
    frames(2);
    EXPECT_GT(node(screen, "btn_more")->getPositionX(), 640.0f);
}

TEST_F(BaseStepLayerTest, TheNextButtonPulsesFromItsOwnScaleAndItsLightTurns)
{
    FrameworkScreen* screen = enter();
    engine::Node* next = node(screen, "btn_next");
    EXPECT_FLOAT_EQ(next->getScale(), 0.8f);
    seconds(1.95f);
    EXPECT_FLOAT_EQ(next->getScale(), 0.8f); // waits 2 s
    float largest = 0.0f;
    // Stepped one frame at a time so that the peak is not missed. The 72 frames last 1.2 s, which
    // together with the 1.95 s before them makes 3.15 s, past the wait and one whole pulse.
    for (int frame = 0; frame < 72; ++frame) {
        frames(1);
        largest = std::max(largest, next->getScale());
    }
    EXPECT_NEAR(largest, 0.9f, 0.005f); // s + 0.1, then back to s
    EXPECT_NEAR(next->getScale(), 0.8f, 0.001f);
    // The light turns from the moment of entry, without the 2 s wait: 90 degrees a second for 3.15
    // s is 283.5.
    EXPECT_NEAR(node(screen, "btn_next_light")->getRotation(), 90.0f * 3.15f, 1.0f);
}

TEST_F(BaseStepLayerTest, BackgroundScaleLooksAtTheHeightFirst)
{
    FrameworkScreen* screen = enter();
    engine::Node* bg = node(screen, "bg");
    engine::View* view = engine::Director::getInstance()->getView();
    struct Case {
        engine::Size bg, visible;
        float scale;
    };
    // In order: tall and wide enough, so 1; too low, so 1280 / 960 = 1.333, which also covers the
    // width (853 of 720); high enough but too narrow, so 640 / 600 = 1.067; larger both ways, so
    // 1, as the scale never shrinks these.
    for (const Case& c : {Case{{640, 1136}, {640, 960}, 1.0f}, Case{{640, 960}, {720, 1280}, 1280.0f / 960.0f},
                          Case{{600, 1300}, {640, 960}, 640.0f / 600.0f}, Case{{700, 1000}, {640, 960}, 1.0f},
                          // A background whose picture failed to load is empty: left at its scale, not blown up.
                          Case{{0, 0}, {640, 960}, 1.0f}}) {
        // Frame and design size are set to the same values, so no scaling comes between them and
        // the visible area is exactly the one in the row.
        view->setFrameSize(c.visible);
        view->setDesignResolutionSize(c.visible.width, c.visible.height, engine::ResolutionPolicy::NoBorder);
        bg->setContentSize(c.bg);
        EXPECT_FLOAT_EQ(screen->getBgAdaptScale(), c.scale) << c.bg.width << "x" << c.bg.height;
    }
    bg->removeFromParent();
    EXPECT_FLOAT_EQ(screen->getBgAdaptScale(), 1.0f);
}

TEST_F(BaseStepLayerTest, BackKeyAsksTheProcessWideHandlerAndPromptStops)
{
    FrameworkScreen* screen = enter();
    int asked = 0;
    pressBackKey(); // no handler yet: not consumed, nothing happens
    BaseStepLayer::keyBack = [&] { return ++asked > 0; };
    pressBackKey();
    pressBackKey();
    EXPECT_EQ(asked, 2);

    ASSERT_NE(screen->finger, nullptr); // the fallback hand: the layout has no "finger"
    EXPECT_NE(dynamic_cast<engine::Sprite*>(screen->finger), nullptr);
    // Every property that stopPrompt must restore is first moved away from its resting value;
    // otherwise the checks would pass without it doing anything.
    screen->finger->setVisible(true);
    screen->finger->setOpacity(10);
    screen->finger->setRotation(30);
    screen->finger->runAction(ActionHelper::createUpDownPrompt());
    screen->stopPrompt();
    EXPECT_FALSE(screen->finger->isVisible());
    EXPECT_EQ(screen->finger->getOpacity(), 255);
    EXPECT_EQ(screen->finger->getRotation(), 0.0f);
    EXPECT_EQ(screen->finger->getNumberOfRunningActions(), 0u);
}

// A frame in pixels and whether the background must carry an overlay on it.
struct HDCase {
    engine::Size frame;
    bool overlaid;
};

class HighResolutionTest : public BaseStepLayerTest, public ::testing::WithParamInterface<HDCase> {
protected:
    // GetParam is static, so the frame can be read while the base classes are still being
    // constructed.
    HighResolutionTest() : BaseStepLayerTest(GetParam().frame) {}
};

TEST_P(HighResolutionTest, LargeFramesGetTheBackgroundOverlay)
{
    FrameworkScreen* screen = enter();
    engine::Node* bg = node(screen, "bg");
    // An assertion that ends the test, since front() below must not be called on an empty list.
    ASSERT_EQ(bg->getChildrenCount(), GetParam().overlaid ? 1u : 0u);
    if (GetParam().overlaid) {
        engine::Node* overlay = bg->getChildren().front();
        EXPECT_FLOAT_EQ(overlay->getScale(), 0.5f);
        // A child's position is counted in its parent's own space, so half the content size is the
        // middle of bg whatever scale bg itself has.
        EXPECT_EQ(overlay->getPosition(),
                  engine::Vec2(bg->getContentSize().width / 2, bg->getContentSize().height / 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, HighResolutionTest,
                         ::testing::Values(HDCase{{1536, 2048}, true}, HDCase{{1080, 1920}, false}));

} // namespace
