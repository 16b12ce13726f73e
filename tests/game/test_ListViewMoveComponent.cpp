/*
 * Drives the list cell drag with synthetic touches, first on a plain row of boxes and then inside
 * a real scrolling list. The first fixture isolates the component: permission, the angle gate near
 * the row's height, and what a hit or a miss does. The second lets the list and the component see
 * the same touches, with the list's selection event giving the permission, and shows which of them
 * follows the finger.
 */
#include "Classes/common/component/ListViewMoveComponent.h"
#include "Classes/common/component/VeskRect.h"
#include "engine/ui/ListView.h"
#include "tests/game/support/ComponentTestSupport.h"

#include <cmath>
#include <numbers>

using engine::TouchPhase;
using engine::Vec2;
using engine::ui::ListView;

namespace {

class ListViewMoveComponentTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        row = engine::Node::create();
        scene->addChild(row);
        addBox({100, 100}, {80, 80}, row);
        // The middle box gets z-order 1, so that tests can tell a restored order from the default
        // 0.
        cell = addBox({200, 100}, {80, 80}, row, 1);
        addBox({300, 100}, {80, 80}, row);
        drag = attach<ListViewMoveComponent>(cell);
        drag->setMoveType(ListViewMoveComponentType::MOVE_TO_TARGET);
        drag->setSwallowTouches(false);
        drag->setTarget(VeskRect::create({150, 300, 100, 100}));
        record(drag);
    }

    // Down on the cell's centre, then the movements.
    void moveBy(const std::vector<Vec2>& moves)
    {
        Vec2 at = cell->getPosition();
        touch(TouchPhase::Began, at);
        for (const Vec2& move : moves)
            touch(TouchPhase::Moved, at += move);
        // Kept so that the caller can go on or lift from where the finger stopped.
        finger = at;
    }

    // Degrees run counterclockwise from the positive x axis: 40 degrees at length 10 is about
    // (7.7, 6.4).
    static Vec2 atAngle(float degrees, float length = 10)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        return Vec2{std::cos(radians), std::sin(radians)} * length;
    }

    engine::Node* row = nullptr;
    engine::Node* cell = nullptr;
    ListViewMoveComponent* drag = nullptr;
    Vec2 finger;
};

} // namespace

// The finger travels 100 points up, yet without setIsMove(true) the position, the z-order and the
// saved position stay untouched, and the touch's beginning is the one event reported.
TEST_F(ListViewMoveComponentTest, WithoutThePermissionNothingMoves)
{
    moveBy({{0, 50}, {0, 50}});
    touch(TouchPhase::Ended, finger);
    step(0.3f);
    EXPECT_EQ(cell->getPosition(), Vec2(200, 100));
    EXPECT_EQ(cell->getLocalZOrder(), 1);
    EXPECT_EQ(drag->getOrnagnalPos(), Vec2(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan}));
}

TEST_F(ListViewMoveComponentTest, AtItsRowHeightOnlySteepMovementsPullTheCellOut)
{
    drag->setIsMove(true);
    Vec2 reported;
    drag->addListners(ComponentTouchMove,
                      [&reported](VeskComponent*, OperateListner* record) { reported = record->data.valueOr(Vec2{}); });
    struct Case {
        Vec2 move;
        bool pulls;
    };
    // The angle decides: (10, 3) rises about 17 degrees and is ignored, (3, 10) about 73 degrees
    // and pulls. The limits of 40 and 140 degrees still count as sideways, while a tenth of a
    // degree inside them pulls. Downward movements follow the same rule.
    for (const Case& c : {Case{{10, 3}, false}, Case{{3, 10}, true}, Case{{-10, -3}, false}, Case{{-3, -10}, true},
                          Case{atAngle(40), false}, Case{atAngle(140), false}, Case{atAngle(-40), false},
                          Case{atAngle(40.1f), true}, Case{atAngle(139.9f), true}}) {
        cell->setPosition(200, 100);
        // Cleared for each case, so that a movement reported earlier cannot pass for this one.
        reported = {};
        moveBy({c.move});
        EXPECT_EQ(cell->getPosition() != Vec2(200, 100), c.pulls) << c.move.x << "," << c.move.y;
        if (c.pulls) {
            EXPECT_EQ(cell->getPosition(), Vec2(200, 100) + c.move);
            EXPECT_TRUE(reported.fuzzyEquals(c.move, 1e-4f));
        }
        // Even a rejected movement raises the cell.
        EXPECT_EQ(cell->getLocalZOrder(), 500);
        // Ends this drag and gives the cell time to settle before the next case sets its position.
        touch(TouchPhase::Cancelled, finger);
        step(0.3f);
    }
}

TEST_F(ListViewMoveComponentTest, TheGateHoldsWithinFivePointsOfTheStartHeight)
{
    drag->setIsMove(true);
    // The steep first movement lifts the cell from 100 to 105. Exactly five points still counts as
    // row height, so the sideways movement after it is dropped.
    moveBy({{0, 5}, {10, 0}});
    EXPECT_EQ(cell->getPosition(), Vec2(200, 105));
    touch(TouchPhase::Moved, finger += Vec2{0, 0.1f});
    touch(TouchPhase::Moved, finger += Vec2{10, 0});
    // The finger is at x 220 and the cell at 210: the cell adds up accepted movements and does not
    // catch up on the ignored one.
    EXPECT_EQ(cell->getPosition(), Vec2(210, 105.1f));
    // Back within five points: sideways movements are ignored again.
    touch(TouchPhase::Moved, finger += Vec2{0, -1});
    touch(TouchPhase::Moved, finger += Vec2{10, 0});
    EXPECT_EQ(cell->getPosition(), Vec2(210, 104.1f));
    touch(TouchPhase::Ended, finger);
}

TEST_F(ListViewMoveComponentTest, AHitStaysRaisedAndReportsTheTarget)
{
    drag->setIsMove(true);
    // The cell ends at (200, 340), inside both rectangles, and the first in the list is the one
    // reported.
    drag->setTargets({VeskRect::create({150, 300, 100, 100}), VeskRect::create({100, 250, 200, 200})});
    // A value no target position can have, so a listener that was never called, or got no number,
    // is noticed.
    int dropped = -100;
    drag->addListners(ComponentTouchEnd,
                      [&dropped](VeskComponent*, OperateListner* record) { dropped = record->data.valueOr(-100); });
    moveBy({{0, 120}, {0, 120}});
    touch(TouchPhase::Ended, finger);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(cell->getLocalZOrder(), 500);
    // The cell started with 1, so after a hit the remembered order has been given up and not put
    // back.
    EXPECT_EQ(drag->getOldZorder(), 0);
}

TEST_F(ListViewMoveComponentTest, AMissSpringsBackIntoTheRowAndEnablesTheComponentAgain)
{
    drag->setIsMove(true);
    // Ends at (205, 170), well below the target, which starts at height 300.
    moveBy({{0, 30}, {5, 40}});
    touch(TouchPhase::Ended, finger);
    // A screen may disable the component meanwhile: the return then ends without a cancel.
    drag->setEnabled(false);
    // At 0.1 s the cell is still under way; by 0.22 s in all it must be home.
    step(0.1f);
    EXPECT_NE(cell->getPosition(), Vec2(200, 100));
    step(0.12f);
    EXPECT_EQ(cell->getPosition(), Vec2(200, 100));
    EXPECT_EQ(cell->getLocalZOrder(), 1);
    EXPECT_TRUE(drag->isEnabled());
    EXPECT_EQ(std::count(events.begin(), events.end(), ComponentTouchCancle), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), ComponentTouchEnd), 0);

    // The same miss with the component left enabled: this time the return does finish with a
    // cancel.
    moveBy({{0, 30}});
    touch(TouchPhase::Ended, finger);
    step(0.25f);
    EXPECT_EQ(events.back(), ComponentTouchCancle);
    EXPECT_EQ(cell->getPosition(), Vec2(200, 100));
}

namespace {

// A horizontal list of five 100 x 100 cells in a 300-point view at (100, 100); dragging a cell is
// granted when the list reports it selected.
class ListViewDragTest : public ComponentTest {
protected:
    // Five cells make 500 points of content in a 300-point view, which leaves 200 to scroll. The
    // drags are stored in cell order, so the list's selected index also finds the matching
    // component.
    void SetUp() override
    {
        ComponentTest::SetUp();
        list = ListView::create();
        list->setDirection(ListView::Direction::Horizontal);
        list->setContentSize({300, 100});
        list->setPosition(100, 100);
        scene->addChild(list);
        for (int i = 0; i < 5; ++i) {
            auto* cell = engine::ui::Layout::create();
            cell->setContentSize({100, 100});
            list->pushBackCustomItem(cell);
            auto* drag = attach<ListViewMoveComponent>(cell);
            drag->setMoveType(ListViewMoveComponentType::MOVE_TO_TARGET);
            drag->setSwallowTouches(false);
            drags.push_back(drag);
        }
        list->addEventListener([this](engine::Ref*, ListView::EventType type) {
            if (type == ListView::EventType::SelectionStarted)
                drags[size_t(list->getCurSelectedIndex())]->setIsMove(true);
        });
    }

    // Down on the second cell, then `moves` times by `move`.
    void swipe(Vec2 move, int moves)
    {
        // The list starts at x 100, so its second cell spans 200 to 300 while it is scrolled fully
        // left.
        Vec2 at{250, 150};
        touch(TouchPhase::Began, at);
        for (int i = 0; i < moves; ++i)
            touch(TouchPhase::Moved, at += move);
        touch(TouchPhase::Ended, at);
    }

    ListView* list = nullptr;
    std::vector<ListViewMoveComponent*> drags;
};

} // namespace

TEST_F(ListViewDragTest, ASidewaysSwipeScrollsTheListAndLeavesTheCellInItsRow)
{
    const Vec2 cellAt = list->getItem(1)->getPosition();
    swipe({-5, 0}, 10);
    EXPECT_LT(list->getInnerContainerPosition().x, -20.0f);
    EXPECT_EQ(list->getItem(1)->getPosition(), cellAt);
    // The permission was granted, so it is the angle gate at row height that held the cell back,
    // not a missing selection.
    EXPECT_TRUE(drags[1]->getIsMove());
}

TEST_F(ListViewDragTest, SwallowingTurnedOnMidDragStopsTheList)
{
    struct Case {
        bool swallowOnMove;
        bool listScrolls;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // Undoes what the previous case left behind: the scroll offset, the swallowing and the
        // listener.
        list->jumpToLeft();
        drags[1]->setSwallowTouches(false);
        drags[1]->removeListner(ComponentTouchMove, true);
        if (c.swallowOnMove)
            drags[1]->addListners(ComponentTouchMove, [](VeskComponent* component, OperateListner*) {
                static_cast<ListViewMoveComponent*>(component)->setSwallowTouches(true);
            });
        // Each movement points about 112 degrees, steep enough to pull the cell, and also drifts 4
        // points left. The list may follow that drift until swallowing starts, so the limit of 5
        // leaves room for a single movement.
        swipe({-4, 10}, 10);
        EXPECT_EQ(list->getInnerContainerPosition().x < -5.0f, c.listScrolls) << c.swallowOnMove;
        step(0.3f); // the cell springs back
    }
}
