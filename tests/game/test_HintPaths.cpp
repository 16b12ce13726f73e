/*
 * Plays making steps frame by frame until their first hint glide has been seen, then compares its
 * two ends with the drag components on the screen. The loop samples the hand in world space, and
 * the start and end points it leaves behind are matched against the enabled drags gathered from
 * the node tree. Five steps run in three frame sizes, which gives 15 cases.
 */
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Params = std::tuple<std::string, engine::Size>;

// A making step's first drag hint, as a child sees it: where the hand first shows and where it is last
// seen before it vanishes. The glide must start on something that can be dragged and end inside the area
// that thing's drag really tests, whatever the frame.
class HintPathTest : public GameTest, public ::testing::WithParamInterface<Params> {
protected:
    // GetParam is static in googletest, so the frame size can be read here before the parameter
    // base is constructed.
    HintPathTest() : GameTest(std::get<1>(GetParam())) {}
};

// Disabled drags are left out. The pointers are borrowed from the tree and hold only while its
// nodes live.
std::vector<TargetDragComponent*> dragsUnder(engine::Node* root)
{
    std::vector<TargetDragComponent*> drags;
    NodeHelper::visitAllNode(root, [&drags](engine::Node* node) {
        for (engine::Component* component : node->getComponents())
            if (auto* drag = dynamic_cast<TargetDragComponent*>(component))
                if (drag->isEnabled())
                    drags.push_back(drag);
    });
    return drags;
}

TEST_P(HintPathTest, TheFirstGlideStartsOnTheObjectAndEndsInItsDropArea)
{
    BaseStepLayer* screen = SceneChanger::createScreen(std::get<0>(GetParam()));
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    std::optional<engine::Vec2> start;
    engine::Vec2 end;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        frames(1);
        engine::Node* hand = screen->finger;
        const bool shown = hand->isVisible() && hand->getParent() && hand->getParent()->isVisible();
        const engine::Vec2 at = hand->getParent()->convertToWorldSpace(hand->getPosition());
        // The first visible frame sets the start and later visible ones keep overwriting the end,
        // so when the hand vanishes the end still holds its last visible place.
        if (shown && !start)
            start = at;
        else if (shown)
            end = at;
        else if (start)
            break;
    }
    ASSERT_TRUE(start.has_value()) << "no hint in 12 s";
    bool matched = false;
    // One and the same drag must satisfy both halves; starting on one object and ending in
    // another's area does not match.
    for (TargetDragComponent* drag : dragsUnder(screen))
        matched = matched ||
                  (Hints::worldBox(drag->getOwner()).containsPoint(*start) && Hints::dropArea(drag).containsPoint(end));
    EXPECT_TRUE(matched) << "glide from " << start->x << "," << start->y << " to " << end.x << "," << end.y;
}

INSTANTIATE_TEST_SUITE_P(Steps, HintPathTest,
                         ::testing::Combine(::testing::Values("MakeStep1Layer", "MakeStep2Layer", "MakeStep3Layer",
                                                              "MakeStep4Layer", "MakeStep5Layer"),
                                            ::testing::Values(engine::Size{720, 1280}, engine::Size{1080, 1920},
                                                              engine::Size{1536, 2048})),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             // Yields names such as MakeStep1Layer_720x1280. The casts to int drop
                             // the decimals, whose point googletest does not allow in a test name.
                             const engine::Size frame = std::get<1>(info.param);
                             return std::get<0>(info.param) + "_" + std::to_string(int(frame.width)) + "x" +
                                    std::to_string(int(frame.height));
                         });

} // namespace
