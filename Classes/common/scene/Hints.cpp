/*
 * Builds the hints a screen's coach plays, as closures over the hand, the spot and the drag.
 * Measurements meet in world space, and the result is converted into the space of the hand's
 * parent just before the hand moves. The closures keep plain pointers and references, so the
 * screen, the nodes and the drag must outlive the hint. Building a hint moves nothing; the hand is
 * touched only when the hint's show runs.
 */
#include "Classes/common/scene/Hints.h"

#include "Classes/common/component/TargetDragComponent.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/HoldGauge.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace {

const char* const kHandGaugeName = "hint_gauge";
constexpr float kHandGaugeRadius = 34.0f;

engine::Vec2 worldCentre(engine::Node* node)
{
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize() * 0.5f));
}

engine::Vec2 inSpace(engine::Node* space, const engine::Vec2& world)
{
    return space ? space->convertToNodeSpace(world) : world;
}

// Where the tap hint's fingertip goes: the spot's centre, raised within the spot where the hand
// hanging below it would leave the screen's bottom edge (a button in a bottom corner).
engine::Vec2 tapPoint(engine::Node* hand, engine::Node* spot)
{
    // A hand 100 high with its anchor at 0.95 hangs 95 below its tip. With the visible bottom at
    // 0, a spot centred at 40 with its top at 80 puts the tip at 80: the lift to 95 is capped so
    // that the hand still points at the spot.
    engine::Vec2 tip = worldCentre(spot);
    const float handBelow = Hints::worldBox(hand).size.height * hand->getAnchorPoint().y;
    const float lowest = engine::Director::getInstance()->getVisibleOrigin().y + handBelow;
    if (tip.y < lowest)
        tip.y = std::min(lowest, Hints::worldBox(spot).getMaxY());
    return tip;
}

} // namespace

engine::Rect Hints::worldBox(engine::Node* node)
{
    if (!node)
        return {};
    return node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2(), node->getContentSize()));
}

engine::Rect Hints::dropArea(const TargetDragComponent* drag)
{
    // No drag, no target or no outline gives an empty rectangle. HintCoach::glowWhenNear tests the
    // width and height for this before it measures a distance.
    if (!drag || drag->getTargets().empty() || !drag->getTargets().front())
        return {};
    const std::vector<engine::Vec2>& points = drag->getTargets().front()->getPoints();
    if (points.empty())
        return {};
    // Starts from the first point rather than from zero, which would pull the bounds towards the
    // origin. Points (100, 50), (300, 80) and (200, 220) give left 100, bottom 50, width 200 and
    // height 170.
    float left = points[0].x, right = points[0].x, bottom = points[0].y, top = points[0].y;
    for (const engine::Vec2& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    return {left, bottom, right - left, top - bottom};
}

engine::Vec2 Hints::keptInside(const engine::Vec2& point, engine::Node* space, const engine::Rect& worldArea)
{
    // The test is made in world points, but a point that passes is returned unconverted, still in
    // its own space. A null space means the point is already in world points.
    const engine::Vec2 world = space ? space->convertToWorldSpace(point) : point;
    return worldArea.containsPoint(world) ? point : inSpace(space, worldArea.center());
}

HintCoach::Hint Hints::drag(BaseStepLayer& screen, engine::Node* object, const TargetDragComponent* drag,
                            PointSource from, PointSource to)
{
    HintCoach::Hint hint;
    hint.object = [object] { return object; };
    hint.target = [drag] { return dropArea(drag); };
    // The point sources are moved into the closure because it runs long after this call has
    // returned; an empty source falls back to a centre at each play.
    hint.show = [&screen, object, drag, from = std::move(from), to = std::move(to)] {
        engine::Node* hand = screen.finger;
        engine::Node* space = hand ? hand->getParent() : nullptr;
        if (!space || !object)
            return;
        const engine::Vec2 start =
            keptInside(from ? from() : inSpace(space, worldCentre(object)), space, worldBox(object));
        const engine::Rect area = dropArea(drag);
        const engine::Vec2 end = keptInside(to ? to() : inSpace(space, area.center()), space, area);
        // A glide still running from an earlier play would fight the new one over the hand's
        // position.
        hand->stopAllActions();
        ActionHelper::runMoveHideAction(hand, start, end, 0.8f);
    };
    return hint;
}

HintCoach::Hint Hints::atSpot(engine::Node* spot)
{
    HintCoach::Hint hint;
    hint.object = [spot] { return spot; };
    hint.target = [spot] { return worldBox(spot); };
    return hint;
}

HintCoach::Hint Hints::tap(BaseStepLayer& screen, engine::Node* spot)
{
    return tap(screen.finger, spot);
}

HintCoach::Hint Hints::tap(engine::Node* const& handOfStage, engine::Node* spot)
{
    HintCoach::Hint hint = atSpot(spot);
    // Holds a reference to the pointer, not its value, so a hand found after the hint was built is
    // still used. The pointer variable itself must therefore outlive the hint.
    hint.show = [&handOfStage, spot] {
        engine::Node* hand = handOfStage;
        if (!hand || !spot)
            return;
        hand->stopAllActions();
        hand->setPosition(inSpace(hand->getParent(), tapPoint(hand, spot)));
        // Stopping a prompt may have hidden the hand, as DialogCoach::stopPrompt does, so each
        // play shows it again.
        hand->setVisible(true);
        hand->runAction(ActionHelper::createUpDownPrompt());
    };
    return hint;
}

HoldGauge* Hints::handGauge(BaseStepLayer& screen)
{
    engine::Node* hand = screen.finger;
    if (!hand)
        return nullptr;
    // The ring is found again by name on the hand, so repeated plays share one instead of stacking
    // new ones.
    if (auto* gauge = dynamic_cast<HoldGauge*>(hand->getChildByName(kHandGaugeName)))
        return gauge;
    HoldGauge* gauge = HoldGauge::create(kHandGaugeRadius);
    if (!gauge)
        return nullptr;
    gauge->setName(kHandGaugeName);
    const engine::Size size = hand->getContentSize();
    // In the hand's own coordinates: a hand 80 wide puts the ring's centre at x 114, so the circle
    // through its dots just touches the hand's right edge.
    gauge->setPosition(size.width + kHandGaugeRadius, size.height * 0.5f);
    hand->addChild(gauge);
    return gauge;
}

HintCoach::Hint Hints::hold(BaseStepLayer& screen, engine::Node* spot)
{
    HintCoach::Hint hint = atSpot(spot);
    hint.show = [&screen, spot] {
        engine::Node* hand = screen.finger;
        if (!hand || !spot)
            return;
        HoldGauge* gauge = handGauge(screen);
        hand->stopAllActions();
        // The current scale is passed as the resting one. That holds because HintCoach::play puts
        // the scale back before it calls show; otherwise a press cut short would make the hand
        // smaller for good.
        ActionHelper::runHoldAction(hand, inSpace(hand->getParent(), worldCentre(spot)), hand->getScale(),
                                    [gauge](float fill) {
                                        if (gauge)
                                            gauge->setFill(fill);
                                    });
    };
    return hint;
}
