/*
 * These tests send touches to nodes carrying a `TouchNodeComponent` or a `TouchLineComonent` and
 * compare the events that their listeners receive. A touch must begin on the owner to be claimed;
 * from then on its moves are reported wherever the finger goes, and where it is released decides
 * between an end and a cancel. The fixture's box and component are shared by most tests, with
 * `events` holding the names in order of arrival. Overlapping owners show how z order, swallowing
 * and fixed priority decide who hears a touch.
 */
#include "Classes/common/component/TouchLineComonent.h"
#include "Classes/common/component/TouchNodeComponent.h"
#include "tests/game/support/ComponentTestSupport.h"

#include <cmath>

using engine::TouchPhase;
using engine::Vec2;

namespace {

class TouchComponentTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        // Covers (250, 250) ... (350, 350).
        box = addBox({300, 300}, {100, 100});
        component = attach<TouchNodeComponent>(box);
        record(component);
    }

    // Times (s after the first move) of the rest events while the finger moves by `distance` each frame.
    std::vector<float> restTimesWhileMovingBy(float distance, float seconds)
    {
        std::vector<float> times;
        component->addListners(ComponentTouchMoveStand,
                               [&times, this](VeskComponent*, OperateListner*) { times.push_back(_elapsed); });
        Vec2 at{260, 300};
        touch(TouchPhase::Began, at);
        // The clock advances only after the step, so a rest event fired within a step is stamped
        // with the time at which that step began. The tolerances in the tests allow for this.
        for (_elapsed = 0; _elapsed < seconds; _elapsed += kFrame) {
            // The finger soon leaves the box, whose right edge is at 350. That does not matter,
            // since a claimed touch keeps reporting its moves.
            at.x += distance;
            touch(TouchPhase::Moved, at);
            step(kFrame);
        }
        touch(TouchPhase::Ended, at);
        return times;
    }

    engine::Node* box = nullptr;
    TouchNodeComponent* component = nullptr;

private:
    float _elapsed = 0;
};

} // namespace

TEST_F(TouchComponentTest, ATouchOnTheContentRectangleEdgesIsClaimed)
{
    struct Case {
        Vec2 point;
        bool claimed;
    };
    // All four edges belong to the owner, so the corners (250, 250) and (350, 350) are both
    // claimed, while half a point further out is not. `VeskRect` differs: it leaves out its right
    // and top edges.
    for (const Case& c : {Case{{350, 350}, true}, Case{{250, 250}, true}, Case{{350, 300}, true},
                          Case{{300, 350.5f}, false}, Case{{249.5f, 300}, false}}) {
        events.clear();
        touch(TouchPhase::Began, c.point);
        touch(TouchPhase::Ended, c.point);
        EXPECT_EQ(!events.empty(), c.claimed) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TouchComponentTest, TheTestFollowsTheOwnersRotation)
{
    box->setContentSize({200, 20}); // (200 .. 400) x (290 .. 310)
    box->setRotation(90);           // now (290 .. 310) x (200 .. 400)
    // This point is far above the unrotated strip, which ends at y = 310. It is claimed only if
    // the touch is taken into the owner's own space before the test.
    touch(TouchPhase::Began, {300, 390});
    touch(TouchPhase::Ended, {300, 390});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchEnd}));
}

TEST_F(TouchComponentTest, ReportsTheTouchWithItsLocationsAndEndsOffTheOwnerAsACancel)
{
    Vec2 moved;
    component->addListners(ComponentTouchMove,
                           [&moved](VeskComponent*, OperateListner* record) { moved = record->data.valueOr(Vec2{}); });
    touchBy({300, 300}, {{10, 0}});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchMove, ComponentTouchEnd}));
    EXPECT_EQ(moved, Vec2(310, 300));
    // The location point stays where the touch began; the event data carried the current position,
    // (310, 300).
    EXPECT_EQ(component->getLocationPoint(), Vec2(300, 300));

    events.clear();
    // The finger is released at (400, 300), beyond the right edge at 350, so the last event is a
    // cancel and no end is sent.
    touchBy({300, 300}, {{100, 0}});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchMove, ComponentTouchCancle}));

    events.clear();
    touch(TouchPhase::Began, {300, 300});
    touch(TouchPhase::Cancelled, {300, 300});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchCancle}));

    // A touch that begins off the owner is not its own.
    events.clear();
    // The finger moves onto the box, to (300, 300), but ownership is settled at the beginning of
    // the touch.
    touchBy({100, 100}, {{200, 200}});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchComponentTest, AFingerMovingByThreePointsRestsEveryFourTenthsOfASecond)
{
    const std::vector<float> times = restTimesWhileMovingBy(3, 1.0f);
    // Rests come at about 0.4 s and 0.8 s; a third would be due at about 1.2 s, after the movement
    // has stopped.
    ASSERT_EQ(times.size(), 2u);
    // Armed by the first move; again by the first move after the rest event.
    EXPECT_NEAR(times[0], 0.4f, 1.5f * kFrame);
    // The tolerance is a frame wider here, because the second wait starts only with the next move
    // after the first rest event.
    EXPECT_NEAR(times[1], 0.8f, 2.5f * kFrame);
}

TEST_F(TouchComponentTest, AFingerMovingByFivePointsNeverRests)
{
    EXPECT_TRUE(restTimesWhileMovingBy(5, 1.0f).empty());
}

TEST_F(TouchComponentTest, TheRestEventMayFollowTheEndOfTheTouch)
{
    touchBy({300, 300}, {{1, 0}});
    step(0.5f);
    EXPECT_EQ(events.back(), ComponentTouchMoveStand);
    // The end is third, after began and move. The wait armed by the move is not called off by the
    // release, so listeners must cope with a rest event when no finger is down.
    EXPECT_EQ(events[2], ComponentTouchEnd);
}

TEST_F(TouchComponentTest, OfTwoOverlappingSwallowingOwnersOnlyTheTopOneHearsTheTouch)
{
    engine::Node* top = addBox({320, 320}, {100, 100}, nullptr, 5);
    auto* topComponent = attach<TouchNodeComponent>(top);
    std::vector<std::string> topEvents;
    topComponent->addListners(
        ComponentTouchEnd, [&topEvents](VeskComponent*, OperateListner*) { topEvents.push_back(ComponentTouchEnd); });
    // The point (310, 310) lies in both boxes, and the other one has the higher z order.
    // Swallowing is on by default, so the touch stops there.
    touchBy({310, 310}, {});
    EXPECT_EQ(topEvents.size(), 1u);
    EXPECT_TRUE(events.empty());

    // Without swallowing the one below hears it too.
    topComponent->setSwallowTouches(false);
    touchBy({310, 310}, {});
    EXPECT_EQ(topEvents.size(), 2u);
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchEnd}));
}

TEST_F(TouchComponentTest, AFixedPriorityBelowZeroIsAskedBeforeTheSceneGraph)
{
    engine::Node* top = addBox({320, 320}, {100, 100}, nullptr, 5);
    auto* topComponent = attach<TouchNodeComponent>(top);
    std::vector<std::string> topEvents;
    topComponent->addListners(ComponentTouchBegan, [&topEvents](VeskComponent*, OperateListner*) {
        topEvents.push_back(ComponentTouchBegan);
    });
    // With priority -1 the lower box is asked first despite its z order, and since it swallows the
    // touch, the upper one hears nothing.
    component->setTouchPorit(-1);
    touchBy({310, 310}, {});
    EXPECT_EQ(events, (std::vector<std::string>{ComponentTouchBegan, ComponentTouchEnd}));
    EXPECT_TRUE(topEvents.empty());
}

TEST_F(TouchComponentTest, ADisabledComponentHearsNothing)
{
    component->setEnabled(false);
    touchBy({300, 300}, {{1, 1}});
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchComponentTest, TheLineComponentProjectsMovementsOntoItsDirectionInTheParentsSpace)
{
    engine::Node* parent = engine::Node::create();
    parent->setScale(2.0f);
    scene->addChild(parent);
    engine::Node* slider = addBox({100, 100}, {50, 50}, parent); // world (150 .. 250)
    auto* line = attach<TouchLineComonent>(slider);
    std::vector<Vec2> reported;
    line->addListners(ComponentTouchMove, [&reported](VeskComponent*, OperateListner* record) {
        // The fallback is (-1, -1) because zero is a valid result in the last case; missing data
        // would otherwise pass for it.
        reported.push_back(record->data.valueOr(Vec2{-1, -1}));
    });
    struct Case {
        Vec2 direction;
        Vec2 worldMove;
        Vec2 expected;
    };
    // The parent's scale of 2 turns the world move (8, 6) into (4, 3), whose part along (1, 0) is
    // (4, 0). The length of the direction has no effect: (0, 3) gives (0, 3). For (1, 1) the move
    // (4, 0) becomes (2, 0) and projects to (1, 1). A zero direction gives a zero movement, yet
    // the event is still sent.
    for (const Case& c : {Case{{1, 0}, {8, 6}, {4, 0}}, Case{{0, 3}, {8, 6}, {0, 3}}, Case{{1, 1}, {4, 0}, {1, 1}},
                          Case{{0, 0}, {8, 6}, {0, 0}}}) {
        reported.clear();
        line->setDirection(c.direction);
        touchBy({200, 200}, {c.worldMove});
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_TRUE(reported[0].fuzzyEquals(c.expected, 1e-5f))
            << c.direction.x << "," << c.direction.y << " gave " << reported[0].x << "," << reported[0].y;
    }
}
