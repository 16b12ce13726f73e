/*
 * Checks the helpers that register a plain lambda for one component event and hand it the event's
 * value, such as a target index or a touch point. Real drags drive them: touchBy presses at a
 * point, moves by steps that each start where the last one ended, and lifts.
 */
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/TouchNodeComponent.h"
#include "Classes/common/component/TouchRotateComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/component/VeskRect.h"
#include "tests/game/support/ComponentTestSupport.h"

#include <string>
#include <vector>

using engine::TouchPhase;
using engine::Vec2;

namespace {

class VeskEventsTest : public ComponentTest {};

} // namespace

TEST_F(VeskEventsTest, DropGivesTheTargetIndexOrMinusOneAndNeverAnEarlierDropsIndex)
{
    engine::Node* box = addBox({200, 200}, {100, 100});
    auto* drag = attach<TouchMoveComponent>(box);
    // The target spans 350 to 450 across and 150 to 250 up. The second drag ends at (200 + 200,
    // 500 - 300) = (400, 200), inside it, and gives index 0.
    drag->setTarget(VeskRect::create({350, 150, 100, 100}));
    std::vector<int> targets;
    onDrop(drag, [&](int target) { targets.push_back(target); });

    drag->setMoveType(MoveComponentType::MOVE_IN_RECT);
    touchBy({200, 200}, {{0, 300}});    // off the target: a rect move reports the miss
    touchBy({200, 500}, {{200, -300}}); // onto it
    drag->setMoveType(MoveComponentType::MOVE_FREE);
    touchBy({400, 200}, {{0, 10}}); // still on it, but a free move sends no index
    EXPECT_EQ(targets, (std::vector<int>{-1, 0, -1}));
}

TEST_F(VeskEventsTest, BeganMoveAndCancelOfOneTouchInOrderWithTheirValues)
{
    engine::Node* box = addBox({200, 200}, {100, 100});
    auto* node = attach<TouchNodeComponent>(box);
    std::vector<std::string> seen;
    onTouchBegan(node, [&] { seen.push_back("began"); });
    onTouchMove(node, [&](Vec2 at) { seen.push_back("move " + std::to_string(int(at.x))); });
    // A second callback for the same event, without the point: both run on a move, in the order
    // they were registered.
    onTouchMove(node, [&] { seen.push_back("move"); });
    onDrop(node, [&](int target) { seen.push_back("end " + std::to_string(target)); });
    onCancel(node, [&] { seen.push_back("cancel"); });

    // The box reaches from 150 to 250 across. The steps lead to 210 and then 410, so the finger
    // lifts outside and the touch ends in a cancel, not an end.
    touchBy({200, 200}, {{10, 0}, {200, 0}}); // lifted off the node
    touchBy({200, 200}, {});                  // lifted on it: its end carries a point, no target
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began", "move 210", "move", "move 410", "move", "cancel", "began", "end -1"}));
}

TEST_F(VeskEventsTest, TurnedHearsEveryTurningStepAndTheRecordCanBeSwitchedOff)
{
    engine::Node* crank = addBox({300, 300}, {200, 200});
    auto* rotate = attach<TouchRotateComponent>(crank);
    int turns = 0;
    OperateListner* record = onTurned(rotate, [&] { ++turns; });
    ASSERT_NE(record, nullptr);
    // The finger circles the centre (300, 300) from the top by way of (350, 300) and (300, 250) to
    // (250, 300).
    touchBy({300, 350}, {{50, -50}, {-50, -50}, {-50, 50}}); // three quarter steps, the first only aims
    EXPECT_EQ(turns, 2);
    record->setEnable(false);
    // Two steps would normally add one turn, so a count still at 2 shows that the record is
    // silent.
    touchBy({300, 350}, {{50, -50}, {-50, -50}});
    EXPECT_EQ(turns, 2);
    // Without a component the helpers register nothing and return null, so a caller must check the
    // record before using it.
    EXPECT_EQ(onTurned(nullptr, [] {}), nullptr);
    EXPECT_EQ(onDrop(nullptr, [](int) {}), nullptr);
}
