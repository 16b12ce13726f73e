/*
 * Answers touches by the owner's content rectangle and passes them on as named events. A touch is
 * taken only when it begins inside; from then on movements are reported wherever the finger goes,
 * and the position at the release alone decides between end and cancel. Movements also feed the
 * rest check, which reads the stored _moving flag when its timer fires.
 */
#include "Classes/common/component/TouchNodeComponent.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "engine/event/Touch.h"

DYN_IMPLEMENT_CLASS(TouchNodeComponent)

bool TouchNodeComponent::touchBeganLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    // Without an owner the test is false and the touch is not taken.
    const bool inside = isPointInNode(getOwner(), touch->getLocation());
    if (inside) {
        setLocationPoint(touch->getLocation());
        dispatcherEvent(ComponentTouchBegan);
    }
    return inside;
}

void TouchNodeComponent::touchMoveLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    _moving = touch->getDelta().length() > kMovingDistance;
    dispatcherEventWithData(ComponentTouchMove, touch->getLocation());
    followRestCheck(_moving, [this](float elapsed) { checkTouchMove(elapsed); });
}

void TouchNodeComponent::touchEndLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    if (isPointInNode(getOwner(), touch->getLocation()))
        dispatcherEventWithData(ComponentTouchEnd, touch->getLocation());
    else
        dispatcherEvent(ComponentTouchCancle);
}

void TouchNodeComponent::touchCanceLis(engine::Touch*, engine::EventTouch*)
{
    dispatcherEvent(ComponentTouchCancle);
}

void TouchNodeComponent::checkTouchMove(float /*elapsed*/)
{
    if (!_moving)
        dispatcherEvent(ComponentTouchMoveStand);
}
