/*
 * These tests turn a crank by moving a finger around its pivot and check the rotation and the
 * number of `TouchRoateteEnd` events. Each movement adds the angle swept since the previous point,
 * so a touch needs one movement to record the finger before anything turns. In free mode the
 * rotation grows without limit and each turning movement is reported; in switch mode it is clamped
 * and only arrival at the end is reported.
 */
#include "Classes/common/component/TouchRotateComponent.h"
#include "tests/game/support/ComponentTestSupport.h"

#include <cmath>
#include <numbers>

using engine::TouchPhase;
using engine::Vec2;

namespace {

class TouchRotateComponentTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        crank = addBox(kPivot, {200, 200});
        rotate = attach<TouchRotateComponent>(crank);
        rotate->addListners(TouchRoateteEnd, [this](VeskComponent*, OperateListner*) { ++turns; });
    }

    // The point `radius` from the pivot, `degrees` clockwise from straight up.
    static Vec2 around(float degrees, float radius = 50)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        // Sine goes with x and cosine with y, so 0 degrees is straight up and 90 is to the right,
        // at (350, 300) for the default radius. This matches the node's clockwise rotation.
        return kPivot + Vec2{std::sin(radians), std::cos(radians)} * radius;
    }
    // Down at the first angle, then a movement to each following one.
    static void circle(const std::vector<float>& degrees)
    {
        // The first angle is only the touch down. A path such as {0, 90} therefore holds a single
        // movement, which is why tests that want a turn give their first angle twice.
        touch(TouchPhase::Began, around(degrees.front()));
        for (size_t i = 1; i < degrees.size(); ++i)
            touch(TouchPhase::Moved, around(degrees[i]));
        touch(TouchPhase::Ended, around(degrees.back()));
    }

    static constexpr Vec2 kPivot{300, 300};
    engine::Node* crank = nullptr;
    TouchRotateComponent* rotate = nullptr;
    int turns = 0;
};

} // namespace

TEST_F(TouchRotateComponentTest, Defaults)
{
    EXPECT_EQ(rotate->getName(), "TouchRotateComponent");
    // The switch mode test relies on this default as the upper end of its range.
    EXPECT_FLOAT_EQ(rotate->getEndRotate(), 180.0f);
    EXPECT_FALSE(rotate->getIsSwitch());
}

TEST_F(TouchRotateComponentTest, TheFirstMovementOfATouchOnlyRecordsTheFinger)
{
    circle({0, 90});
    EXPECT_FLOAT_EQ(crank->getRotation(), 0.0f);
    EXPECT_EQ(turns, 0);
}

TEST_F(TouchRotateComponentTest, QuarterTurnsClockwiseAddNinetyEachAndNeverWrap)
{
    // Nine movements follow the touch down; the first only records the finger, and the other eight
    // add 90 each, giving 720 and eight events.
    circle({0, 0, 90, 180, 270, 360, 450, 540, 630, 720});
    EXPECT_NEAR(crank->getRotation(), 720.0f, 0.01f);
    EXPECT_EQ(turns, 8);
    // A new touch starts without a previous point again.
    circle({0, 45});
    EXPECT_NEAR(crank->getRotation(), 720.0f, 0.01f);
}

TEST_F(TouchRotateComponentTest, MovementsStraightAtThePivotStillCountInFreeMode)
{
    touch(TouchPhase::Began, around(30, 90));
    for (float radius : {80.0f, 60.0f, 40.0f, 20.0f})
        touch(TouchPhase::Moved, around(30, radius));
    touch(TouchPhase::Ended, around(30, 20));
    // Of the four movements the one to radius 80 records the finger. The other three sweep no
    // angle but are still reported, so an event does not prove that the crank turned.
    EXPECT_EQ(turns, 3);
    EXPECT_NEAR(crank->getRotation(), 0.0f, 1e-3f);
}

TEST_F(TouchRotateComponentTest, TheFingerMayLeaveTheNodeWhileTurning)
{
    circle({0, 0, 90});
    touch(TouchPhase::Began, around(0));
    touch(TouchPhase::Moved, around(0));
    // This point is 400 from the pivot, while the crank reaches only 100 to each side. Only the
    // angle counts, so the second touch adds another 90.
    touch(TouchPhase::Moved, around(90, 400));
    touch(TouchPhase::Ended, around(90, 400));
    EXPECT_NEAR(crank->getRotation(), 180.0f, 0.01f);
}

TEST_F(TouchRotateComponentTest, SwitchModeClampsToItsRangeAndReportsOnlyTheEnd)
{
    rotate->setIsSwitch(true);
    crank->setRotation(170);
    struct Touch {
        std::vector<float> sweeps; // degrees per turning movement
        float rotation;
        int turns;
    };
    // Rotation and count carry over from row to row. From 170, 20 more is clamped to 180 and
    // reported; 5 more stays at 180 and is reported again. Going back to 150 is silent, and so is
    // the lower end, where 150 - 200 stops at 0. From there 90 + 100 is clamped to 180 for the
    // third event.
    for (const Touch& t : {Touch{{20}, 180, 1}, Touch{{5}, 180, 2}, Touch{{-30}, 150, 2}, Touch{{-100, -100}, 0, 2},
                           Touch{{90, 100}, 180, 3}}) {
        std::vector<float> path{40, 40}; // the first movement only records the finger
        for (float sweep : t.sweeps)
            path.push_back(path.back() + sweep);
        circle(path);
        EXPECT_NEAR(crank->getRotation(), t.rotation, 0.01f) << t.sweeps.front();
        EXPECT_EQ(turns, t.turns) << t.sweeps.front();
    }
}

TEST_F(TouchRotateComponentTest, LogsTheNewRotation)
{
    circle({0, 0, 90});
    // The check looks for the number as text, so it also depends on the log printing at least four
    // decimals.
    EXPECT_TRUE(log.contains("90.0000"));
}
