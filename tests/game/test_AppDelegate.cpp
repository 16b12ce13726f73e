/*
 * Launches the application delegate against the process-wide director, file utilities and audio
 * engine, then reads the results back from those singletons. A test gives the director a view, or
 * none, before the launch. It then checks what the launch set up, or goes on to a new frame size
 * or a trip to the background. As that state outlives a test, the fixture resets the director on
 * both sides of each one.
 */
#include "Classes/AppDelegate.h"
#include "Classes/LoadingLayer.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/CMVisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

// The launch on a director with no scene yet, as the host starts it.
class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->setResourceRoot(VELLUTO_RESOURCE_DIR);
        // Three paths that the launch must throw away: the search path test compares the whole
        // list, so a launch that only added its own entries would fail it.
        engine::FileUtils::getInstance()->setSearchPaths({"stale/", "other/", "third/"});
        engine::AudioEngine::getInstance()->useSilentBackend();
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setView(nullptr);
        // Drained last, so that objects left to deferred release by the two calls above are let go
        // within this test and not during the next.
        engine::AutoreleasePool::instance().drain();
    }

    AppDelegate application;
};

// A frame in pixels and the design area expected for it, grown from 640 x 960. For 1080 x 1920 the
// smaller ratio is 1080 / 640 = 1.6875, so the height becomes 1920 / 1.6875 = 1137.78 and the
// offset (1137.78 - 960) / 2 = 88.89. For 1536 x 2048 it is 2048 / 960 = 2.133, which gives a
// width of 720 and an offset of 40.
struct FrameCase {
    engine::Size frame;
    engine::Size realDesignSize;
    engine::Vec2 designOffset;
};

} // namespace

TEST_F(AppDelegateTest, LaunchesOnTheHostsViewWithTheDesignAreaGrownToTheFrame)
{
    // Both rows use the same application object, so the second one also shows that a launch can be
    // repeated after a director reset.
    for (const FrameCase& row :
         {FrameCase{{1080, 1920}, {640, 1137.78f}, {0, 88.89f}}, FrameCase{{1536, 2048}, {720, 960}, {40, 0}}}) {
        SCOPED_TRACE(testing::Message() << row.frame.width << "x" << row.frame.height);
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::View* hostView = engine::View::create("host", row.frame);
        director->setView(hostView);
        ASSERT_TRUE(application.applicationDidFinishLaunching());

        // The same pointer must come back: the launch adopts a view that is already there.
        EXPECT_EQ(director->getView(), hostView);
        const engine::Size design = hostView->getDesignResolutionSize();
        EXPECT_NEAR(design.width, row.realDesignSize.width, 0.01f);
        EXPECT_NEAR(design.height, row.realDesignSize.height, 0.01f);
        EXPECT_NEAR(CMVisibleRect::getDesignOffset().x, row.designOffset.x, 0.01f);
        EXPECT_NEAR(CMVisibleRect::getDesignOffset().y, row.designOffset.y, 0.01f);
        // The base design size stays 640 x 960; only the view's resolution grows, and the offset
        // tells how far the base area is moved inside it.
        EXPECT_EQ(CMVisibleRect::getDesignSize(), engine::Size(640, 960));
    }
}

TEST_F(AppDelegateTest, LaunchSetsTheSearchPathsAndShareTextsAndRunsTheLoadingScreen)
{
    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::create("host", {720, 1280}));
    // Turned on, and the two static texts emptied, so that the checks below can pass only through
    // what this launch does, not through defaults or an earlier test.
    director->setDisplayStats(true);
    AblumLayer::mailTitle.clear();
    AblumLayer::mailcontent.clear();
    ASSERT_TRUE(application.applicationDidFinishLaunching());

    EXPECT_EQ(AblumLayer::mailTitle, "Velluto");
    // The apostrophes are U+2019, in UTF-8.
    EXPECT_EQ(AblumLayer::mailcontent,
              "Wow, look at the sparkly velluto I just made. It\xE2\x80\x99s so beautiful. So many colorful glitter "
              "to choose from. Let\xE2\x80\x99s make another one together!");

    // The order counts as well as the contents, since vectors compare element by element.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), (std::vector<std::string>{"studio/", "ios/"}));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    // The first scene runs at once, without a transition.
    engine::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LoadingLayer*>(running->getChildren()[0]), nullptr);
}

// The page changed shape after the start: the design area grows to the new frame as at launch, and the
// screen on show fills it (its layout laid out for the new area, its background covering it).
TEST_F(AppDelegateTest, AFrameOfANewSizeGrowsTheDesignAreaAgainAndFitsTheScreenToIt)
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("host", {720, 1280});
    director->setView(view);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    auto* loading = dynamic_cast<LoadingLayer*>(director->getRunningScene()->getChildren()[0]);
    ASSERT_NE(loading, nullptr);
    ASSERT_FALSE(loading->studioLayer->getChildren().empty());
    engine::Node* bg = loading->studioLayer->getNodeByName("bg");
    ASSERT_NE(bg, nullptr);

    // The notification carries no size, so the view has to hold the new frame before the delegate
    // is told.
    view->setFrameSize({720, 1560});
    application.applicationFrameSizeChanged();

    const engine::Size area = director->getVisibleSize();
    // The width still sets the scale: 720 / 640 = 1.125, so 1560 pixels make 1386.67 points, up
    // from 1137.78 at launch.
    EXPECT_NEAR(view->getDesignResolutionSize().height, 640.0f * 1560 / 720, 0.01f);
    EXPECT_NEAR(area.height, 640.0f * 1560 / 720, 0.01f);
    EXPECT_EQ(loading->studioLayer->getChildren()[0]->getContentSize(), area);
    // Content size times scale is the height really covered. More than the area is fine, as a
    // background may overshoot; less would leave a bare strip.
    EXPECT_GE(bg->getContentSize().height * bg->getScaleY(), area.height - 0.01f);
}

TEST_F(AppDelegateTest, WithoutAViewTheLaunchMakesOne)
{
    engine::Director::getInstance()->setView(nullptr);
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    engine::View* view = engine::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "Ruvo");
}

TEST_F(AppDelegateTest, BackgroundTwiceThenForegroundOnceResumesTheMusicAndLeavesEffectsAlone)
{
    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::create("host", {720, 1280}));
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    SoundPlayer::getInstance()->playBackGroundMusic("sound/bg.mp3");
    // The handle is kept to ask for the state of this one effect and to stop it at the end.
    const int loop = SoundPlayer::getInstance()->playEffectLoop("sound/general/ingredients_fly_in.mp3");
    ASSERT_TRUE(audio->isMusicPlaying());

    application.applicationDidEnterBackground();
    // A second notice without a return in between must not be counted: the single foreground call
    // below has to be enough to resume both music and animation.
    application.applicationDidEnterBackground();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(audio->getEffectState(loop), engine::EffectState::Playing);

    application.applicationWillEnterForeground();
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(director->isAnimating());
    // The audio engine is shared by the tests, so a loop left running would play on into the next
    // one.
    SoundPlayer::getInstance()->stopEffectLoop(loop);
}
