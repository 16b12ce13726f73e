/*
 * Runs one drag from touch to release, with the move type choosing how the owner follows and what
 * the release reports. Each movement first calls raiseAndRecordStart, then goes to one of the
 * inherited placing methods, and the release asks dropIndex for a target where the type needs one.
 * A missed or cancelled MOVE_TO_TARGET drag goes through backToStart, whose timer ends in
 * bakeToStartEnd; the cancel event comes from there and not from the touch handler.
 */
#include "Classes/common/component/TouchMoveComponent.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchSounds.h"
#include "engine/action/FiniteTimeAction.h"
#include "engine/event/Touch.h"

DYN_IMPLEMENT_CLASS(TouchMoveComponent)

namespace {

const char* const kReturnEndKey = "bakeToStartEnd";

} // namespace

bool TouchMoveComponent::touchBeganLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    const bool inside = isCotain(touch);
    if (inside) {
        setLocationPoint(touch->getLocation());
        dispatcherEvent(ComponentTouchBegan);
        playAnswer(TouchSounds::pickUp);
    }
    return inside;
}

void TouchMoveComponent::touchMoveLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    raiseAndRecordStart();
    // Both points are converted before subtracting, so the parent's offset cancels and the
    // movement is in the units of the owner's position.
    const engine::Vec2 movement = toParentSpace(touch->getLocation()) - toParentSpace(touch->getPreviousLocation());
    _moving = movement.length() > kMovingDistance;
    followRestCheck(_moving, [this](float elapsed) { checkTouchMove(elapsed); });
    setLocationPoint(touch->getLocation());
    switch (_moveType) {
    case MoveComponentType::MOVE_IN_LIMIT:
        moveInLimit(touch);
        break;
    case MoveComponentType::MOVE_IN_RECT:
        moveInRect(touch);
        break;
    // MOVE_TO_TARGET and MOVE_FREE move alike; they differ only once the touch ends or is
    // cancelled.
    default:
        followFinger(touch, movement);
        break;
    }
}

void TouchMoveComponent::touchEndLis(engine::Touch* /*touch*/, engine::EventTouch* /*event*/)
{
    // Without this a pending check could still report a rest after the finger has left.
    stopRestCheck();
    switch (_moveType) {
    case MoveComponentType::MOVE_TO_TARGET:
    case MoveComponentType::MOVE_IN_RECT: {
        const int index = dropIndex();
        if (index >= 0)
            forgetZOrder();
        // MOVE_IN_RECT reports even -1, whereas for MOVE_TO_TARGET a negative index means a miss
        // and no end event.
        if (index >= 0 || _moveType == MoveComponentType::MOVE_IN_RECT)
            dispatcherEventWithData(ComponentTouchEnd, index);
        else
            backToStart();
        // After the screen's answer to the drop, so that stopping its sounds there does not cut this one.
        if (index >= 0)
            playAnswer(TouchSounds::drop);
        break;
    }
    default:
        forgetZOrder();
        dispatcherEvent(ComponentTouchEnd);
        break;
    }
}

void TouchMoveComponent::touchCanceLis(engine::Touch* /*touch*/, engine::EventTouch* /*event*/)
{
    stopRestCheck();
    if (_moveType == MoveComponentType::MOVE_TO_TARGET) {
        backToStart();
        return;
    }
    restoreZOrder();
    dispatcherEvent(ComponentTouchCancle);
}

void TouchMoveComponent::backToStart()
{
    engine::Node* owner = getOwner();
    if (!hasStartPosition() || !owner)
        return;
    playSpringBack();
    // A return may start while an earlier one still runs: the old action and, below, the old timer
    // are replaced, so a single cancel follows, timed from the latest call.
    owner->stopActionByTag(backActionTag);
    engine::FiniteTimeAction* move = createReturnMove();
    move->setTag(backActionTag);
    owner->runAction(move);
    unSchedule(kReturnEndKey);
    scheduleOnce([this](float elapsed) { bakeToStartEnd(elapsed); }, kReturnEndKey, kReturnSeconds);
}

void TouchMoveComponent::bakeToStartEnd(float /*elapsed*/)
{
    if (engine::Node* owner = getOwner()) {
        restoreZOrder();
        // Timer and action run separately, so the position is set outright instead of relying on
        // the action having reached its last step.
        if (hasStartPosition())
            owner->setPosition(getOrnagnalPos());
    }
    dispatcherEvent(ComponentTouchCancle);
}

void TouchMoveComponent::checkTouchMove(float /*elapsed*/)
{
    if (!_moving)
        dispatcherEvent(ComponentTouchMoveStand);
}
