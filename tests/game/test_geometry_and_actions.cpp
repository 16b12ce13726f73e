/*
 * Checks where the design-space geometry and the ready-made actions put things. Each fixture gives
 * GameTest a frame size, and the `seconds` and `frames` calls let time pass between an action's
 * start and the check of its result. The first tests fix how the 640 x 960 design area grows to
 * fill other frames. The rest use a 640 x 960 frame, where nothing grows and expected positions
 * follow from the node's size and the frame's edges.
 */
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/CMVisibleRect.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <string>
#include <vector>

using engine::Vec2;

namespace {

// A frame and the results worked out for it. The smaller of width / 640 and height / 960 sets the
// zoom: for 1080 x 1920 that is 1.6875, not 2, so the height grows to 1920 / 1.6875 = 1137.78 and
// the offset is half the growth, 88.89.
struct FrameCase {
    engine::Size frame;
    engine::Size realDesignSize;
    Vec2 designOffset;
};

class VisibleRectTest : public GameTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    VisibleRectTest() : GameTest(GetParam().frame) {}
};

TEST_P(VisibleRectTest, GrowsTheDesignAreaAlongOneAxisAndCentresIt)
{
    const FrameCase& expected = GetParam();
    EXPECT_EQ(CMVisibleRect::getDesignSize(), engine::Size(640, 960));
    EXPECT_NEAR(CMVisibleRect::getRealDesignSize().width, expected.realDesignSize.width, 0.01);
    EXPECT_NEAR(CMVisibleRect::getRealDesignSize().height, expected.realDesignSize.height, 0.01);
    EXPECT_NEAR(CMVisibleRect::getDesignOffset().x, expected.designOffset.x, 0.01);
    EXPECT_NEAR(CMVisibleRect::getDesignOffset().y, expected.designOffset.y, 0.01);
    // Design points per frame pixel, the inverse of the zoom: 1 / 1.6875 = 0.5926 for 1080 x 1920.
    EXPECT_NEAR(CMVisibleRect::getRealDesignScale(),
                1.0f / std::min(expected.frame.width / 640.0f, expected.frame.height / 960.0f), 1e-5);
    // No cropping: the engine shows the whole real design area.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(visible.width, expected.realDesignSize.width, 0.01);
    EXPECT_NEAR(visible.height, expected.realDesignSize.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Frames, VisibleRectTest,
                         ::testing::Values(FrameCase{{1080, 1920}, {640, 1137.78f}, {0, 88.89f}},
                                           FrameCase{{1536, 2048}, {720, 960}, {40, 0}},
                                           FrameCase{{640, 960}, {640, 960}, {0, 0}}));

class ExactFrameTest : public GameTest {
protected:
    ExactFrameTest() : GameTest({1536, 2048}) {}
};

TEST_F(ExactFrameTest, TheKeptAxisIsTheDesignValueAndTheGrownOneIsExact)
{
    // 1536 x 2048 keeps the height: 960, and 960 * 1536 / 2048 is 720 to the last bit.
    EXPECT_EQ(CMVisibleRect::getRealDesignSize(), engine::Size(720, 960));
    EXPECT_EQ(CMVisibleRect::getDesignOffset(), Vec2(40, 0));
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(720, 960));
}

class CannedActionTest : public GameTest {
protected:
    CannedActionTest() : GameTest({640, 960}) {}
    void SetUp() override
    {
        GameTest::SetUp();
        node = engine::Node::create();
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize({100, 40});
        scene->addChild(node);
    }
    engine::Node* node = nullptr;
};

// The node is 100 x 40 and centred on its position, so it is just out of view at 960 + 20, 0 - 20,
// 0 - 50 and 640 + 50. The other coordinate is the target's from the start.
TEST_F(CannedActionTest, EntriesStartJustOutsideTheirEdgeAndEndOnTheTarget)
{
    struct Case {
        ActionHelper::ShowDirection direction;
        Vec2 start;
    };
    const Vec2 target(300, 400);
    for (const Case& entry :
         {Case{ActionHelper::SHOW_FROM_TOP, {300, 980}}, Case{ActionHelper::SHOW_FROM_BOTTOM, {300, -20}},
          Case{ActionHelper::SHOW_FROM_LEFT, {-50, 400}}, Case{ActionHelper::SHOW_FROM_RIGHT, {690, 400}}}) {
        SCOPED_TRACE(entry.direction);
        int ended = 0;
        // The callback holds a reference to a counter that lives for one pass of the loop, so the
        // entry has to end within the wait below.
        ActionHelper::showBackInOut(node, target, entry.direction, [&] { ++ended; });
        EXPECT_EQ(node->getPosition(), entry.start);
        seconds(1.1f);
        EXPECT_EQ(node->getPosition(), target);
        EXPECT_EQ(ended, 1);
    }
}

// Screens pass the node's own place, which placing the node at its start changes.
TEST_F(CannedActionTest, EntriesToTheNodesOwnPositionEndThere)
{
    using Entry = void (*)(engine::Node*, Vec2, ActionHelper::ShowDirection, std::function<void()>, float);
    for (Entry entry :
         {Entry(ActionHelper::showBackInOut), Entry(ActionHelper::showBouce), Entry(ActionHelper::showBezier)}) {
        node->setPosition(300, 400);
        // A function pointer carries no default arguments, so the empty callback and the duration
        // are spelled out.
        entry(node, node->getPosition(), ActionHelper::SHOW_FROM_RIGHT, {}, 1.0f);
        seconds(1.0f);
        EXPECT_EQ(node->getPosition(), Vec2(300, 400));
    }
}

TEST_F(CannedActionTest, EntryInsideAMovedParentWorksInTheParentsSpace)
{
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 200);
    scene->addChild(parent);
    node->removeFromParent();
    parent->addChild(node);
    // The start is world x -50 and the parent stands at x 100, so the local x is -50 - 100 = -150.
    ActionHelper::showBouce(node, {50, 60}, ActionHelper::SHOW_FROM_LEFT);
    EXPECT_EQ(node->getPosition(), Vec2(-150, 60)); // world x -50
    seconds(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(50, 60));
}

TEST_F(CannedActionTest, BezierComesFromBelowLeftOnlyFromTheLeft)
{
    ActionHelper::showBezier(node, {300, 400}, ActionHelper::SHOW_FROM_LEFT);
    EXPECT_EQ(node->getPosition(), Vec2(-50, -20));
    for (auto direction :
         {ActionHelper::SHOW_FROM_TOP, ActionHelper::SHOW_FROM_BOTTOM, ActionHelper::SHOW_FROM_RIGHT}) {
        // The previous curve is stopped so that it cannot go on moving the node beside the new
        // one.
        node->stopAllActions();
        ActionHelper::showBezier(node, {300, 400}, direction);
        EXPECT_EQ(node->getPosition(), Vec2(690, -20));
    }
    node->setIgnoreAnchorPointForPosition(true);
    ActionHelper::showBezier(node, {300, 400}, ActionHelper::SHOW_FROM_RIGHT);
    // With the anchor ignored, the node's whole size counts in place of half: 640 + 100 and 0 -
    // 40.
    EXPECT_EQ(node->getPosition(), Vec2(740, -40));
    seconds(0.625f);
    EXPECT_GT(node->getPositionY(), 400.0f); // the arc rises above the target
    seconds(0.625f);
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));
}

// Follows one cycle: hidden at the end point after about 0.8 seconds, still hidden 2.6 seconds
// later, visible again 0.15 seconds after that. An x below 20 then shows that the move began again
// from 0.
TEST_F(CannedActionTest, DragHintHidesDuringEachPause)
{
    ActionHelper::runMoveHideAction(node, {0, 0}, {100, 0});
    frames(1);
    EXPECT_TRUE(node->isVisible());
    seconds(0.8f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    seconds(2.6f);
    EXPECT_FALSE(node->isVisible());
    seconds(0.15f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_LT(node->getPositionX(), 20.0f);
}

TEST_F(CannedActionTest, DelayedCallIsTiedToTheNode)
{
    int calls = 0;
    ActionHelper::delayFunc(0.5f, node, [&] { ++calls; });
    seconds(0.5f);
    EXPECT_EQ(calls, 1);
    ActionHelper::delayFunc(0.5f, node, [&] { ++calls; });
    // Leaving the scene before the half second is up has to cancel the second call, so the count
    // stays at 1.
    node->removeFromParent();
    seconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CannedActionTest, ShakeAndPulseEndWhereTheySay)
{
    node->setPosition(10, 10);
    engine::ActionInterval* shake = ActionHelper::createShakeAction(5, 0.05f);
    // An argument of 5 does not mean 5 x 0.05 = 0.25 seconds: the whole shake lasts six times
    // 0.05.
    EXPECT_NEAR(shake->getDuration(), 0.3f, 1e-5);
    node->runAction(shake);
    seconds(0.3f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));

    engine::ActionInterval* pulse = ActionHelper::getScaleBtnAction();
    EXPECT_NEAR(pulse->getDuration(), 0.58f, 1e-5);
    node->runAction(pulse);
    seconds(0.6f);
    // The pulse leaves the x scale at 0.99, not at 1, so x and y differ once it has ended.
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(CannedActionTest, WorldRectUsesOnlyTheNodesOwnScale)
{
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    scene->addChild(parent);
    engine::Node* child = engine::Node::create();
    child->setContentSize({10, 20});
    child->setScale(3.0f);
    child->setPosition(5, 5);
    parent->addChild(child);
    const engine::Rect rect = NodeHelper::getNodeRectInWorld(child);
    // The origin goes through the parent, 100 + 2 x 5 = 110, while the size is 10 x 3 by 20 x 3.
    // With the parent's scale it would be 60 x 120.
    EXPECT_EQ(rect.origin, Vec2(110, 110));
    EXPECT_EQ(rect.size, engine::Size(30, 60));
}

TEST_F(CannedActionTest, VisitingWalksDepthFirstAndSurvivesRemovals)
{
    engine::Node* a = engine::Node::create();
    a->setName("a");
    engine::Node* a1 = engine::Node::create();
    a1->setName("a1");
    engine::Node* b = engine::Node::create();
    b->setName("b");
    a->addChild(a1);
    node->setName("root");
    node->addChild(a);
    node->addChild(b);
    std::vector<std::string> seen;
    NodeHelper::visitAllNode(node, [&](engine::Node* visited) {
        seen.push_back(visited->getName());
        if (visited->getName() == "a")
            visited->removeFromParent(); // its subtree is still walked, from the held copy
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a", "a1", "b"}));
    // A null root gives no visits, so FAIL() is not reached; an empty callback has to be accepted
    // too.
    NodeHelper::visitAllNode(nullptr, [&](engine::Node*) { FAIL(); });
    NodeHelper::visitAllNode(node, {});
}

} // namespace
