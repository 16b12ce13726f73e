/*
 * Turns a finger movement into the part of it that runs along the set direction and dispatches
 * that vector, so callbacks get a displacement and not a touch location.
 */
#include "Classes/common/component/TouchLineComonent.h"

#include "Classes/common/component/ComponentEventNames.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(TouchLineComonent)

void TouchLineComonent::touchMoveLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    engine::Node* owner = getOwner();
    if (!owner)
        return;
    auto toParent = [parent = owner->getParent()](const engine::Vec2& world) {
        return parent ? parent->convertToNodeSpace(world) : world;
    };
    const engine::Vec2 movement = toParent(touch->getLocation()) - toParent(touch->getPreviousLocation());
    const float lengthSquared = _direction.lengthSquared();
    // With direction (3, 4) and movement (5, 0) the share is 15 / 25 = 0.6 and the reported vector
    // (1.8, 2.4); the test avoids a division by zero.
    const float share = lengthSquared > 0.0f ? movement.dot(_direction) / lengthSquared : 0.0f;
    _moving = touch->getDelta().length() > kMovingDistance;
    dispatcherEventWithData(ComponentTouchMove, _direction * share);
}
