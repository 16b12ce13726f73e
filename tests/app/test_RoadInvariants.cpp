/*
 * Runs a small scene through the real Director frame by frame and asks RoadInvariants after each
 * frame whether a rule is broken. Every test puts the game in a state near a limit, checks that it
 * is still accepted, then goes past the limit and compares the exact message. The Director, its
 * event dispatcher and the file utilities are shared by the whole process, so the fixture sets
 * them up and puts them back around each test.
 */
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "app/RoadInvariants.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/common/Host.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrame = engine::Host::kFrameStep;

// The smallest screen layer there is to count; its class name turns up in the message about two
// screens.
class Screen : public BaseStepLayer {
public:
    static Screen* create() { return engine::createAutoreleased<Screen>(); }
};

class RoadInvariantsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog's layout, found as the game finds it.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The old root and search paths are kept because TearDown has to hand them back to
        // whatever test runs next.
        savedRoot = files->getResourceRoot();
        savedSearchPaths = files->getSearchPaths();
        files->setResourceRoot(VELLUTO_RESOURCE_DIR);
        files->setSearchPaths({"studio/", "ios/"});
        scene = engine::Scene::create();
        scene->addChild(Screen::create());
        director()->runWithScene(scene);
        step();
    }
    void TearDown() override
    {
        // A test that ends early may leave input off, so it is switched on again here, whatever
        // the outcome.
        director()->getEventDispatcher().setEnabled(true);
        director()->reset();
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step() { director()->mainLoop(float(kFrame)); }

    // Checks `frames` frames; the first problem found, or "".
    std::string checkFrames(int frames)
    {
        // Stops at the first problem, so fewer than the given number of frames may have run. The
        // checker is a fixture member and keeps its timers from one call to the next.
        for (int frame = 0; frame < frames; ++frame) {
            step();
            if (std::string problem = invariants.check(kFrame); !problem.empty())
                return problem;
        }
        return "";
    }

    engine::Scene* scene = nullptr;
    RoadInvariants invariants;
    std::string savedRoot;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(RoadInvariantsTest, InputMayBeOffForTenSecondsButNoLonger)
{
    director()->getEventDispatcher().setEnabled(false);
    // At 60 frames a second, 599 frames are just under 10 s. The single frame with input on must
    // clear the count, or the 600 that follow would add up to almost 20 s and be reported.
    EXPECT_EQ(checkFrames(599), "");
    director()->getEventDispatcher().setEnabled(true);
    EXPECT_EQ(checkFrames(1), "");
    director()->getEventDispatcher().setEnabled(false);
    EXPECT_EQ(checkFrames(600), "");
    EXPECT_EQ(checkFrames(2), "the event dispatcher has been off for more than 10 s");
}

TEST_F(RoadInvariantsTest, TheSceneStackIsAtMostThreeDeep)
{
    // The scene from SetUp is the first on the stack, so two more make the three allowed and the
    // next one is the fourth.
    for (int pushed = 0; pushed < 2; ++pushed) {
        engine::Scene* above = engine::Scene::create();
        above->addChild(Screen::create());
        director()->pushScene(above);
    }
    EXPECT_EQ(checkFrames(2), "");
    engine::Scene* fourth = engine::Scene::create();
    fourth->addChild(Screen::create());
    director()->pushScene(fourth);
    EXPECT_EQ(checkFrames(2), "the scene stack is 4 deep (at most 3)");
}

TEST_F(RoadInvariantsTest, ExactlyOneScreenRunsOutsideTransitions)
{
    scene->addChild(Screen::create());
    EXPECT_EQ(checkFrames(1), "the running scene holds 2 screen layers (Screen, Screen)");

    engine::Scene* empty = engine::Scene::create();
    director()->replaceScene(engine::TransitionCrossFade::create(0.5f, empty));
    // While the cross-fade runs two scenes are drawn; that is no fault.
    EXPECT_EQ(checkFrames(20), "");
    EXPECT_EQ(checkFrames(30), "the running scene holds 0 screen layers");
}

TEST_F(RoadInvariantsTest, ADialogMustShowAButtonOnceItHasOpened)
{
    MyDialog* dialog = MyDialog::create("Start over?", MyDialog::twoBtnPath);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 600);
    EXPECT_EQ(checkFrames(200), "");

    // The same dialog with every button hidden: no way out.
    std::function<void(engine::Node*)> hideButtons = [&](engine::Node* node) {
        if (node->getName().starts_with("btn_"))
            node->setVisible(false);
        for (engine::Node* child : node->getChildren())
            hideButtons(child);
    };
    hideButtons(dialog);
    // The limit of 2 s is 120 frames: 110 stay below it, and the further 20 bring the total to
    // 130.
    EXPECT_EQ(checkFrames(110), "");
    EXPECT_EQ(checkFrames(20), "a MyDialog has shown no button for 2 s: no way out");
}

} // namespace
