#include "Classes/common/component/ListViewMoveComponent.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchSounds.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/CompositeActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

DYN_IMPLEMENT_CLASS(ListViewMoveComponent)

namespace {

// Within this height of its start the cell counts as still in its row.
constexpr float kRowHeightTolerance = 5.0f;
// Movements this close to the horizontal (degrees, either way) are sideways.
constexpr float kSidewaysDegrees = 40.0f;
// Touch coordinates are floats: a movement this close to a limit angle counts as on it.
constexpr float kAngleTolerance = 1e-3f;

} // namespace

bool ListViewMoveComponent::touchBeganLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    const bool inside = isCotain(touch);
    if (inside) {
        _pickedUp = false;
        dispatcherEvent(ComponentTouchBegan);
    }
    return inside;
}

void ListViewMoveComponent::touchMoveLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    if (!isEnabled() || !_isMove)
        return;
    raiseAndRecordStart();
    const engine::Vec2 movement = touch->getDelta();
    engine::log("distance--->%f", movement.length());
    if (isHeldByTheRow(movement))
        return;
    // The list's own blip answered the touch; the cell is picked up when it leaves its row.
    if (!_pickedUp) {
        _pickedUp = true;
        playAnswer(TouchSounds::pickUp);
    }
    switch (_moveType) {
    case ListViewMoveComponentType::MOVE_IN_LIMIT:
        moveInLimit(touch);
        break;
    case ListViewMoveComponentType::MOVE_IN_RECT:
        moveInRect(touch);
        break;
    default:
        followFinger(touch, movement);
        break;
    }
}

bool ListViewMoveComponent::isHeldByTheRow(const engine::Vec2& movement) const
{
    if (std::fabs(getOwner()->getPositionY() - getOrnagnalPos().y) > kRowHeightTolerance)
        return false;
    const float degrees = std::fabs(std::atan2(movement.y, movement.x) * 180.0f / std::numbers::pi_v<float>);
    // Movement (10, 5) lies at 26.6 degrees and (-10, 5) at 153.4, past the 140 limit, so both are
    // held; (5, 10) at 63.4 is let through. A zero movement gives 0 degrees and is held.
    return degrees <= kSidewaysDegrees + kAngleTolerance || degrees >= 180.0f - kSidewaysDegrees - kAngleTolerance;
}

void ListViewMoveComponent::touchEndLis(engine::Touch* /*touch*/, engine::EventTouch* /*event*/)
{
    if (_moveType != ListViewMoveComponentType::MOVE_TO_TARGET &&
        _moveType != ListViewMoveComponentType::MOVE_IN_RECT) {
        forgetZOrder();
        dispatcherEvent(ComponentTouchEnd);
        return;
    }
    const int index = dropIndex();
    if (index < 0) {
        backToStart();
        return;
    }
    forgetZOrder();
    dispatcherEventWithData(ComponentTouchEnd, index);
    // After the screen's answer to the drop, so that stopping its sounds there does not cut this one.
    playAnswer(TouchSounds::drop);
}

void ListViewMoveComponent::touchCanceLis(engine::Touch* /*touch*/, engine::EventTouch* /*event*/)
{
    if (_moveType == ListViewMoveComponentType::MOVE_TO_TARGET) {
        backToStart();
        return;
    }
    restoreZOrder();
    dispatcherEvent(ComponentTouchCancle);
}

void ListViewMoveComponent::backToStart()
{
    engine::Node* owner = getOwner();
    if (!hasStartPosition() || !owner)
        return;
    playSpringBack();
    owner->stopActionByTag(backActionTag);
    // The sequence holds the component: it may be detached before the return ends.
    engine::Action* back = engine::Sequence::create(
        createReturnMove(),
        engine::CallFunc::create([self = engine::RefPtr<ListViewMoveComponent>(this)] { self->returnEnd(); }));
    back->setTag(backActionTag);
    owner->runAction(back);
}

void ListViewMoveComponent::returnEnd()
{
    if (engine::Node* owner = getOwner()) {
        restoreZOrder();
        engine::Director::getInstance()->getRenderer().flush();
        owner->setPosition(getOrnagnalPos());
    }
    dispatcherEvent(ComponentTouchCancle);
    // Comes after the cancel is dispatched, so it also overrides a listener of that event that
    // disables the component.
    setEnabled(true);
}
