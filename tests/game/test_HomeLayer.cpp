/*
 * Runs the home screen inside a real scene change and checks what entering, pressing play and
 * leaving do. Each test goes through enterHome, which swaps the scene in and waits, and then looks
 * at the shared state the screen touches: FoodData, the audio log, the event dispatcher and the
 * director's end request.
 */
#include "Classes/FoodData.h"
#include "Classes/HomeLayer.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>

namespace {

class HomeLayerTest : public GameTest {
protected:
    // A home screen entered as on the road, its title animation played out.
    HomeLayer* enterHome()
    {
        engine::Scene* homeScene = engine::Scene::create();
        homeScene->addChild(HomeLayer::create());
        engine::Director::getInstance()->replaceScene(homeScene);
        seconds(6.0f);
        // The cast relies on the home layer being the first child added to the scene. The scene
        // keeps ownership of it.
        return static_cast<HomeLayer*>(homeScene->getChildren()[0]);
    }
};

} // namespace

TEST_F(HomeLayerTest, EnteringSetsTheStepBackToOneAndKeepsTheChoices)
{
    // The values differ from 1, so a reset of the wrong field would show.
    FoodData::setStep(4);
    FoodData::setGlitterIndex(3);
    FoodData::setCupIndex(2);
    enterHome();
    EXPECT_EQ(FoodData::getStep(), 1);
    EXPECT_EQ(FoodData::getGlitterIndex(), 3);
    EXPECT_EQ(FoodData::getCupIndex(), 2);
}

// Two releases before the next frame: the hand-over is only taken at the next frame, so without the
// lock both would lead on.
TEST_F(HomeLayerTest, ASecondPressOfPlayIsIgnored)
{
    HomeLayer* home = enterHome();
    engine::Node* play = home->studioLayer->getNodeByName("btn_play");
    ASSERT_NE(play, nullptr);
    const engine::Vec2 centre =
        play->convertToWorldSpace({play->getContentSize().width / 2, play->getContentSize().height / 2});
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Marked after the title has played, so that sounds of the entry are not counted.
    const uint64_t mark = audio->mark();
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    for (int touch = 1; touch <= 2; ++touch) {
        events.dispatchTouch(engine::TouchPhase::Began, touch, centre);
        events.dispatchTouch(engine::TouchPhase::Ended, touch, centre);
    }
    const std::vector<std::string> started = audio->startedSince(mark);
    // Two would mean that the second press got through, zero that even the first was missed.
    EXPECT_EQ(std::count(started.begin(), started.end(), "sound/start.mp3"), 1);
    EXPECT_TRUE(home->studioLayer->getIsChange());
}

TEST_F(HomeLayerTest, YesToTheExitQuestionSwitchesInputOffAndEndsHalfASecondLater)
{
    HomeLayer* home = enterHome();
    EXPECT_TRUE(home->onBack());
    frames(1);
    // The dialog is looked for among the scene's children, beside the home layer and not below it.
    MyDialog* dialog = nullptr;
    for (engine::Node* child : home->getScene()->getChildren())
        if (auto* open = dynamic_cast<MyDialog*>(child))
            dialog = open;
    ASSERT_NE(dialog, nullptr);
    seconds(0.5f);
    tapNode(dialog->getNodeByName(MyDialog::yesName));
    // The two waits bracket the delay: after 0.3 s input is already off but no end is requested,
    // and after 0.8 s in all the request must be there.
    seconds(0.3f);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_FALSE(director->getEventDispatcher().isEnabled());
    EXPECT_FALSE(director->isEndRequested());
    seconds(0.5f);
    EXPECT_TRUE(director->isEndRequested());
}
