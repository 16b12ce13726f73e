/*
 * Fills the cup with coffee by touching the machine's button and checks how far the coffee has
 * risen, which pictures are shown and when the brewing sound stops. The tests start the parts they
 * need with showCup and addBtnCompoent instead of waiting for the entrance. Touches are dispatched
 * at world positions, so they reach the button as a finger would. Heights are compared with rise
 * speed times elapsed time, and captured log lines tell how often a press was taken.
 */
#include "Classes/FoodData.h"
#include "Classes/MakeStep4Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/StepChecks.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>

namespace {

class MakeStep4LayerTest : public GameTest {
protected:
    MakeStep4Layer* enterStep(int glitter)
    {
        FoodData::setGlitterIndex(glitter);
        MakeStep4Layer* step = MakeStep4Layer::create();
        scene->addChild(step);
        frames(1);
        return step;
    }
    engine::Node* node(MakeStep4Layer* step, const char* name) { return step->studioLayer->getNodeByName(name); }

    static void touch(engine::TouchPhase phase, engine::Vec2 point)
    {
        engine::Director::getInstance()->getEventDispatcher().dispatchTouch(phase, 1, point);
    }
    // Half the content size is the centre in the node's own space; the conversion then accounts
    // for the position and scale of the node and its parents.
    static engine::Vec2 centreInWorld(engine::Node* node)
    {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize() * 0.5f));
    }
};

// Counts lines that contain the text anywhere; a line holding it twice still counts once.
int linesWith(const engine::LogCapture& log, const std::string& text)
{
    return int(std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace

TEST_F(MakeStep4LayerTest, ShowsThePicturesOfTheChosenGlitter)
{
    for (int glitter : {0, 7, 14}) {
        SCOPED_TRACE(glitter);
        MakeStep4Layer* step = enterStep(glitter);
        step->showCup();
        step->addBtnCompoent();
        EXPECT_TRUE(showsPicture(node(step, "cup"), "png/3/cup_glitter" + std::to_string(glitter) + ".png"));
        ASSERT_NE(step->getCoffee(), nullptr);
        EXPECT_TRUE(showsPicture(step->getCoffee(), "png/6/cup_coffee" + std::to_string(glitter) + ".png"));
        step->removeFromParent();
    }
}

// A press released off the button leaves the coffee rising; pressing again goes on from where it is,
// so the cup fills to the brim once; presses after that do nothing.
TEST_F(MakeStep4LayerTest, TheCupFillsToTheBrimOnceHoweverTheButtonIsPressed)
{
    MakeStep4Layer* step = enterStep(1);
    step->addBtnCompoent();
    engine::Sprite* coffee = step->getCoffee();
    ASSERT_NE(coffee, nullptr);
    const float start = coffee->getPositionY();
    // The inner shape of the cup, now the coffee's stencil.
    auto* clip = dynamic_cast<engine::ClippingNode*>(coffee->getParent());
    ASSERT_NE(clip, nullptr);
    // The coffee is full when it has risen by the height of its stencil, so start + fill is the
    // brim.
    const float fill = clip->getStencil()->getContentSize().height;
    const engine::Vec2 button = centreInWorld(node(step, "mac_btn"));
    engine::LogCapture log;

    touch(engine::TouchPhase::Began, button);
    seconds(0.5f);
    // Moved off the button before the release, so that the touch ends outside it.
    touch(engine::TouchPhase::Moved, button + engine::Vec2(0.0f, 200.0f));
    touch(engine::TouchPhase::Ended, button + engine::Vec2(0.0f, 200.0f));
    seconds(1.0f);
    // The touch lasted 0.5 s but the coffee rose for 0.5 + 1.0 = 1.5 s. The tolerance of 2 units
    // leaves room for whole frames.
    EXPECT_NEAR(coffee->getPositionY() - start, 1.5f * MakeStep4Layer::kRiseSpeed, 2.0f);

    // Held a little past the time the rest of the rise takes; step 5 comes only 2.0 s after full.
    touch(engine::TouchPhase::Began, button);
    // The distance left divided by the speed is the time left. With a speed of 100 and a fill of
    // 400, 150 would have risen, 250 would remain and the hold would last 2.5 + 0.2 s.
    seconds((start + fill - coffee->getPositionY()) / MakeStep4Layer::kRiseSpeed + 0.2f);
    touch(engine::TouchPhase::Ended, button);
    EXPECT_FLOAT_EQ(coffee->getPositionY(), start + fill);
    // The capture began before the first press, so this count covers both presses together.
    EXPECT_EQ(linesWith(log, "Sequence::create"), 1);

    // Taken once the cup is full, so the press below is judged by whether the count grows, however
    // many lines the earlier presses wrote.
    const int presses = linesWith(log, "ComponentTouchBegan");
    touch(engine::TouchPhase::Began, button);
    seconds(0.3f);
    touch(engine::TouchPhase::Ended, button);
    EXPECT_EQ(linesWith(log, "ComponentTouchBegan"), presses);
    EXPECT_FLOAT_EQ(coffee->getPositionY(), start + fill);
}

TEST_F(MakeStep4LayerTest, LeavingWhileBrewingStopsTheBrewingSound)
{
    MakeStep4Layer* step = enterStep(1);
    step->addBtnCompoent();
    touch(engine::TouchPhase::Began, centreInWorld(node(step, "mac_btn")));
    seconds(1.0f);
    EXPECT_TRUE(leavingStopsLoop(step, "sound/addmilk.mp3"));
    // The finger was still down while the step left; this ends the touch so that the dispatcher
    // does not keep it open.
    touch(engine::TouchPhase::Ended, {0.0f, 0.0f});
}
