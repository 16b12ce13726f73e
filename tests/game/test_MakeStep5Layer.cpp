#include "Classes/FoodData.h"
#include "Classes/MakeStep5Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "tests/game/StepChecks.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDragSteps = 10;

class MakeStep5LayerTest : public GameTest {
protected:
    MakeStep5Layer* enterStep()
    {
        step = dynamic_cast<MakeStep5Layer*>(SceneChanger::createScreen("MakeStep5Layer"));
        scene->addChild(step);
        return step;
    }
    engine::Node* node(const std::string& name) const { return step->studioLayer->getNodeByName(name); }

    MakeStep5Layer* step = nullptr;
};

} // namespace

TEST_F(MakeStep5LayerTest, TheCoffeeShowsTheStoredGlitterAndThePourEndsReadyForOnePress)
{
    FoodData::setGlitterIndex(6);
    enterStep();
    seconds(3.5f);
    EXPECT_NE(pictureOf(node("cup_coffee")).find("cup_coffee6.png"), std::string::npos);

    drag(centreOf(step->getListView()->getItem(1)), centreOf(node("cup")), kDragSteps);
    seconds(3.8f);
    EXPECT_EQ(FoodData::getGarlandIndex(), 1);
    // The container that comes in is the one drawn for that garland.
    EXPECT_NE(pictureOf(node("cup_garland")).find("garland_container1.png"), std::string::npos);
    drag(centreOf(node("cup_garland")), centreOf(node("cup_coffee_limit")), kDragSteps);
    seconds(5.0f);
    EXPECT_FALSE(step->areButtonsReady());
    seconds(3.0f);
    ASSERT_TRUE(step->areButtonsReady());
    // The garland poured onto the coffee is the one dropped.
    EXPECT_TRUE(showsPicture(node("cup"), "png/5/cup_garland1.png"));

    // Two presses in one frame: the first one uses the chance up, so the scene changes once.
    engine::LogCapture log;
    engine::Node* next = node("btn_next");
    for (int press = 0; press < 2; ++press) {
        touch(engine::TouchPhase::Began, centreOf(next));
        touch(engine::TouchPhase::Ended, centreOf(next));
    }
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "btn_next"), 1);
    EXPECT_FALSE(step->areButtonsReady());
}

TEST_F(MakeStep5LayerTest, StreamFramesFollowTheGarlandTable)
{
    const std::vector<std::string> cream = {"png/5/garland0.png", "png/5/garland1.png"};
    const std::vector<std::string> sauce = {"png/5/garland2.png", "png/5/garland3.png"};
    for (int garland : {1, 9, 15, 18})
        EXPECT_EQ(MakeStep5Layer::streamFrames(garland), cream) << garland;
    for (int garland : {0, 8, 11, 17})
        EXPECT_EQ(MakeStep5Layer::streamFrames(garland), sauce) << garland;
}

// A garland dropped while the list is still coming in ends the choice: the list's late steps
// (scrolling back, enabling the cells, the prompt) must not undo that.
TEST_F(MakeStep5LayerTest, AnEarlyDropIsNotUndoneByTheEntrance)
{
    enterStep();
    seconds(1.3f); // the list is scrolling to its right end
    engine::Node* cell = nullptr;
    for (engine::Node* item : step->getListView()->getItems())
        if (const float x = centreOf(item).x; x > 100.0f && x < 540.0f)
            cell = item;
    ASSERT_NE(cell, nullptr);
    drag(centreOf(cell), centreOf(node("cup")), kDragSteps);
    seconds(0.6f);
    // The garland has landed on the cup.
    const engine::Vec2 landed = centreOf(cell);
    const engine::Vec2 limit = centreOf(node("cup_coffee_limit"));
    EXPECT_NEAR(landed.x, limit.x, 2.0f);
    EXPECT_NEAR(landed.y, limit.y, 2.0f);
    seconds(2.0f);
    for (ListViewMoveComponent* component : step->getCellComponents())
        EXPECT_FALSE(component->isEnabled());
    EXPECT_FALSE(step->finger->isVisible());
}

TEST_F(MakeStep5LayerTest, LeavingWhilePouringStopsThePouringSound)
{
    enterStep();
    seconds(3.5f);
    drag(centreOf(step->getListView()->getItem(1)), centreOf(node("cup")), kDragSteps);
    seconds(3.8f);
    drag(centreOf(node("cup_garland")), centreOf(node("cup_coffee_limit")), kDragSteps);
    seconds(2.0f);
    EXPECT_TRUE(leavingStopsLoop(step, "sound/addmilk.mp3"));
}
