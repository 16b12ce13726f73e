/*
 * Builds ready-made motions out of engine actions and runs them on the given node at once, except
 * where the action is returned to the caller. The entry motions follow one path: work out a
 * starting point off the visible area, place the node there, then run a single move followed by
 * the optional callback. The two hints loop until the node's actions are stopped, and each round
 * first puts back what the round before changed. No state is kept outside the node and its
 * actions.
 */
#include "Classes/common/scene/ActionHelper.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <vector>

namespace {

constexpr float kMoveHidePause = 2.7f;
constexpr float kBezierRise = 150.0f;
const engine::Vec2 kHoldArrival{40.0f, 70.0f};
constexpr float kHoldArrivalSeconds = 0.4f;
constexpr float kHoldPressSeconds = 0.15f;
constexpr float kHoldAfterFull = 0.3f;
constexpr float kHoldPause = 1.5f;
constexpr int kHoldFillSteps = 12;

engine::Sequence* sequenceOf(std::vector<engine::FiniteTimeAction*> steps, std::function<void()> endCallback)
{
    if (endCallback)
        steps.push_back(engine::CallFunc::create(std::move(endCallback)));
    return engine::Sequence::create(steps);
}

} // namespace

void ActionHelper::delayFunc(float delay, engine::Node* node, std::function<void()> callback)
{
    if (!node)
        return;
    node->runAction(sequenceOf({engine::DelayTime::create(delay)}, std::move(callback)));
}

engine::Vec2 ActionHelper::entryStart(engine::Node* node, const engine::Vec2& target, ShowDirection direction)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    engine::Node* parent = node->getParent();
    // The screen edges are in world space while target is in the parent's, so the target is
    // converted here and the result is converted back at the end.
    const engine::Vec2 worldTarget = parent ? parent->convertToWorldSpace(target) : target;

    engine::Vec2 start = worldTarget;
    switch (direction) {
    case SHOW_FROM_TOP:
        // With a visible area 1000 high from 0, a node 200 high and anchor 0.5, start.y is 1100
        // and the node's lower edge lies on 1000.
        start.y = origin.y + visible.height + anchor.y * size.height;
        break;
    case SHOW_FROM_BOTTOM:
        start.y = origin.y - (1.0f - anchor.y) * size.height;
        break;
    case SHOW_FROM_LEFT:
        start.x = origin.x - (1.0f - anchor.x) * size.width;
        break;
    case SHOW_FROM_RIGHT:
        start.x = origin.x + visible.width + anchor.x * size.width;
        break;
    }
    return parent ? parent->convertToNodeSpace(start) : start;
}

void ActionHelper::runEntry(engine::Node* node, engine::ActionInterval* motion, std::function<void()> endCallback)
{
    node->runAction(sequenceOf({motion}, std::move(endCallback)));
}

void ActionHelper::showBackInOut(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                                 std::function<void()> endCallback, float duration)
{
    if (!node)
        return;
    // Placed before the move runs, because MoveTo starts from wherever the node stands when the
    // action begins.
    node->setPosition(entryStart(node, target, direction));
    runEntry(node, engine::EaseBackInOut::create(engine::MoveTo::create(duration, target)), std::move(endCallback));
}

void ActionHelper::showBouce(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                             std::function<void()> endCallback, float duration)
{
    if (!node)
        return;
    node->setPosition(entryStart(node, target, direction));
    runEntry(node, engine::EaseBounceOut::create(engine::MoveTo::create(duration, target)), std::move(endCallback));
}

void ActionHelper::showBezier(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                              std::function<void()> endCallback, float duration)
{
    if (!node)
        return;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // When the anchor is ignored the position means the lower-left corner, so the start is set by
    // whole sizes. Otherwise a 100 x 80 node with anchor 0.5 coming from the left starts at (-50,
    // -40), its corner touching the origin.
    const bool ignoresAnchor = node->isIgnoreAnchorPointForPosition();
    engine::Vec2 start;
    if (direction == SHOW_FROM_LEFT)
        start = ignoresAnchor ? engine::Vec2(-size.width, -size.height)
                              : engine::Vec2(-(1.0f - anchor.x) * size.width, -(1.0f - anchor.y) * size.height);
    else
        start = ignoresAnchor ? engine::Vec2(visibleWidth + size.width, -size.height)
                              : engine::Vec2(visibleWidth + anchor.x * size.width, -(1.0f - anchor.y) * size.height);
    node->setPosition(start);
    // Both control points are this one. From (-50, -40) to (310, 300) it is (130, 450), which
    // bends the path without lying on it.
    const engine::Vec2 control((start.x + target.x) / 2.0f, target.y + kBezierRise);
    runEntry(node, engine::BezierTo::create(duration, {control, control, target}), std::move(endCallback));
}

void ActionHelper::runMoveHideAction(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float duration)
{
    if (!node)
        return;
    node->setPosition(from);
    // MoveTo leaves the node at its end point, so each later round sets it back while it is still
    // hidden. With the default duration a round takes 0.8 + 2.7 = 3.5 seconds.
    auto* placeAtStart = engine::CallFunc::create([node, from] { node->setPosition(from); });
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(placeAtStart, engine::Show::create(), engine::MoveTo::create(duration, to),
                                 engine::Hide::create(), engine::DelayTime::create(kMoveHidePause))));
}

void ActionHelper::runHoldAction(engine::Node* node, engine::Vec2 at, float scale, std::function<void(float)> fill)
{
    if (!node)
        return;
    // Calling an empty std::function throws, so a missing fill becomes one that does nothing.
    if (!fill)
        fill = [](float) {};
    // The reset comes before Show, so from the second round on the jump back to the start happens
    // unseen.
    std::vector<engine::FiniteTimeAction*> steps{engine::CallFunc::create([node, at, scale, fill] {
                                                     node->setScale(scale);
                                                     node->setPosition(at + kHoldArrival);
                                                     fill(0.0f);
                                                 }),
                                                 engine::Show::create(),
                                                 engine::MoveTo::create(kHoldArrivalSeconds, at),
                                                 engine::ScaleTo::create(kHoldPressSeconds, scale * kHoldPressScale)};
    // Each wait comes before its report: fill gets 1/12 after 0.15 seconds, 0.25 at step 3 and
    // exactly 1 at step 12, when 1.8 seconds are over.
    for (int step = 1; step <= kHoldFillSteps; ++step) {
        steps.push_back(engine::DelayTime::create(kHoldStaySeconds / kHoldFillSteps));
        steps.push_back(engine::CallFunc::create([fill, step] { fill(float(step) / kHoldFillSteps); }));
    }
    // A whole round lasts 0.4 + 0.15 + 1.8 + 0.3 + 0.15 + 1.5 = 4.3 seconds.
    steps.insert(steps.end(),
                 {engine::DelayTime::create(kHoldAfterFull), engine::ScaleTo::create(kHoldPressSeconds, scale),
                  engine::Hide::create(), engine::DelayTime::create(kHoldPause)});
    node->setPosition(at + kHoldArrival);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

engine::ActionInterval* ActionHelper::createShakeAction(float amplitude, float step)
{
    const float a = amplitude;
    // With amplitude 5 the offsets on both axes run -5, 5, -5, 0. The middle moves are twice as
    // long in way and time, so the speed stays even.
    return engine::Sequence::create(engine::MoveBy::create(step, engine::Vec2(-a, -a)),
                                    engine::MoveBy::create(2 * step, engine::Vec2(2 * a, 2 * a)),
                                    engine::MoveBy::create(2 * step, engine::Vec2(-2 * a, -2 * a)),
                                    engine::MoveBy::create(step, engine::Vec2(a, a)));
}

engine::Action* ActionHelper::createUpDownPrompt()
{
    // Both moves are relative, so stopping this midway leaves the node up to 10 points above its
    // place.
    return engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(0.35f, engine::Vec2(0, 10)),
                                                                  engine::MoveBy::create(0.35f, engine::Vec2(0, -10))));
}

engine::ActionInterval* ActionHelper::getScaleBtnAction()
{
    // These are absolute scales: a node resting at 0.5 is pulled up to about full size.
    return engine::Sequence::create(
        engine::ScaleTo::create(0.13f, 1.0f, 0.9f), engine::ScaleTo::create(0.11f, 0.92f, 1.0f),
        engine::ScaleTo::create(0.10f, 1.0f, 0.96f), engine::ScaleTo::create(0.09f, 0.98f, 1.0f),
        engine::ScaleTo::create(0.08f, 1.0f, 0.99f), engine::ScaleTo::create(0.07f, 0.99f, 1.0f));
}
