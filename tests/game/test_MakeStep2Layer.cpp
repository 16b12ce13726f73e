#include "Classes/FoodData.h"
#include "Classes/MakeStep2Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kPullSteps = 8;

class MakeStep2LayerTest : public GameTest {
protected:
    // Entered, with its entrance over: the jars may be dragged.
    MakeStep2Layer* enterStep()
    {
        step = dynamic_cast<MakeStep2Layer*>(SceneChanger::createScreen("MakeStep2Layer"));
        scene->addChild(step);
        seconds(3.5f);
        return step;
    }
    engine::Node* jar(int index) const { return step->getListView()->getItem(index); }
    engine::Node* node(const std::string& name) const { return step->studioLayer->getNodeByName(name); }
    // Previews are the jar pictures standing in the background.
    int previewCount() const
    {
        int count = 0;
        for (engine::Node* child : node("bg")->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                count += pictureOf(sprite).find("box_glitter") != std::string::npos;
        return count;
    }

    MakeStep2Layer* step = nullptr;
};

} // namespace

TEST_F(MakeStep2LayerTest, OnePreviewAtMostShowingTheJarTouchedLastAndNoneAfterTheDrop)
{
    enterStep();
    ASSERT_EQ(step->getListView()->getItems().size(), 15u);

    // Touches that do not become drags each prepare a hidden preview of their jar.
    tapNode(jar(2));
    tapNode(jar(3));
    ASSERT_NE(step->getPreview(), nullptr);
    EXPECT_FALSE(step->getPreview()->isVisible());
    EXPECT_NE(pictureOf(step->getPreview()).find("box_glitter3.png"), std::string::npos);
    EXPECT_EQ(previewCount(), 1);

    // Pulled out it shows; dropped beside the box the jar springs back and the preview goes.
    const engine::Vec2 outside = centreOf(jar(1)) + engine::Vec2(0, 120);
    pull(centreOf(jar(1)), outside, kPullSteps);
    ASSERT_NE(step->getPreview(), nullptr);
    EXPECT_TRUE(step->getPreview()->isVisible());
    EXPECT_NE(pictureOf(step->getPreview()).find("box_glitter1.png"), std::string::npos);
    drop(outside);
    seconds(0.3f);
    EXPECT_EQ(step->getPreview(), nullptr);
    EXPECT_EQ(previewCount(), 0);

    const engine::Vec2 box = centreOf(node("box"));
    pull(centreOf(jar(4)), box, kPullSteps);
    EXPECT_EQ(previewCount(), 1);
    drop(box);
    seconds(0.6f);
    EXPECT_EQ(step->getPreview(), nullptr);
    EXPECT_EQ(previewCount(), 0);
    seconds(1.5f);
    EXPECT_EQ(FoodData::getGlitterIndex(), 4);
}

// A jar whose spring-back is still under way when another one is dropped must not come back to
// life when its return ends.
TEST_F(MakeStep2LayerTest, AJarSpringingBackWhenAnotherIsDroppedStaysOff)
{
    enterStep();
    tapNode(jar(3)); // selected once: it may be dragged from now on
    frames(1);
    const engine::Vec2 home = jar(1)->getPosition();
    const engine::Vec2 outside = centreOf(jar(1)) + engine::Vec2(0, 100);
    pull(centreOf(jar(1)), outside, kPullSteps);
    drop(outside);
    // Its return takes 0.2 s; jar 3 reaches the box before.
    const engine::Vec2 box = centreOf(node("box"));
    pull(centreOf(jar(3)), box, 5);
    drop(box);
    seconds(0.5f);

    for (ListViewMoveComponent* component : step->getCellComponents())
        EXPECT_FALSE(component->isEnabled()) << "jar " << component->getOwner()->getTag();
    EXPECT_EQ(jar(1)->getPosition(), home);
    EXPECT_EQ(jar(1)->getLocalZOrder(), 0);
    // Nothing takes a drag any more, and the list no longer scrolls.
    pull(centreOf(jar(1)), centreOf(jar(1)) + engine::Vec2(0, 100), kPullSteps);
    drop(centreOf(jar(1)));
    EXPECT_EQ(jar(1)->getPosition(), home);
    const float scrolled = step->getListView()->getInnerContainerPosition().x;
    pull(centreOf(jar(2)), centreOf(jar(2)) - engine::Vec2(240, 0), 16);
    drop(centreOf(jar(2)) - engine::Vec2(240, 0));
    seconds(0.5f);
    EXPECT_EQ(step->getListView()->getInnerContainerPosition().x, scrolled);
}

// The title flies up at the first touch on a jar, also when that drag is cancelled, and stays away.
TEST_F(MakeStep2LayerTest, TheTitleLeavesAtTheFirstTouchEvenIfTheDragIsCancelled)
{
    enterStep();
    engine::Node* title = node("choose_glitter");
    const float home = title->getPositionY();
    const engine::Vec2 outside = centreOf(jar(1)) + engine::Vec2(0, 120);
    pull(centreOf(jar(1)), outside, kPullSteps);
    drop(outside);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(title->getPositionY(), home + 1000.0f);
}

TEST_F(MakeStep2LayerTest, ASelectionWithoutACellGrantsNothing)
{
    enterStep();
    ASSERT_EQ(step->getListView()->getCurSelectedIndex(), -1);
    step->selectedItemEvent(step->getListView(), engine::ui::ListView::EventType::SelectionStarted);
    for (ListViewMoveComponent* component : step->getCellComponents())
        EXPECT_FALSE(component->getIsMove());
}

namespace {

class MakeStep2LargeFrameTest : public MakeStep2LayerTest {
protected:
    MakeStep2LargeFrameTest() { frameSize = {1536, 2048}; }
};

} // namespace

// On the tablet the sharper background is laid over "bg"; the box the jar goes into stays drawn over it.
TEST_F(MakeStep2LargeFrameTest, TheBoxIsDrawnOverTheSharperBackground)
{
    enterStep();
    const std::vector<engine::Node*>& drawn = node("bg")->getSortedChildren();
    const auto place = [&drawn](const std::string& name) {
        return std::find_if(drawn.begin(), drawn.end(), [&name](engine::Node* n) { return n->getName() == name; });
    };
    ASSERT_NE(place("bg_h"), drawn.end());
    ASSERT_NE(place("box_spot"), drawn.end());
    EXPECT_LT(place("bg_h"), place("box_spot"));
    EXPECT_EQ(node("box_spot")->getOpacity(), 255);
}

TEST_F(MakeStep2LayerTest, TheDroppedJarsPlaceInTheRowFillsAgainWithACopyThatTakesNoTouches)
{
    enterStep();
    engine::Node* taken = jar(4);
    engine::Node* row = taken->getParent();
    const engine::Vec2 place = taken->getPosition();
    const size_t cells = row->getChildrenCount();
    pull(centreOf(taken), centreOf(node("box")), kPullSteps);
    drop(centreOf(node("box")));
    seconds(1.0f);
    ASSERT_EQ(row->getChildrenCount(), cells + 1);
    engine::Node* copy = row->getChildren().back();
    EXPECT_NE(copy, taken);
    EXPECT_EQ(copy->getPosition(), place);
    EXPECT_FLOAT_EQ(copy->getScale(), 1.0f);
    EXPECT_TRUE(copy->isVisible());
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(copy)->isTouchEnabled());
    EXPECT_EQ(copy->getTag(), -1);
}
