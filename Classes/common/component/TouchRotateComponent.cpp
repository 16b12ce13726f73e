/*
 * Turns the owner step by step from the movement events that its own base class dispatches. init
 * registers two callbacks on the component itself: the began event clears the last point, and each
 * movement event goes to rotateTime, which compares the finger's direction from the pivot with the
 * previous one. The first movement of a touch therefore only stores a point, and turning starts
 * with the second.
 */
#include "Classes/common/component/TouchRotateComponent.h"

#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchSounds.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

DYN_IMPLEMENT_CLASS(TouchRotateComponent)

namespace {

// The turning step's degrees per radian use this value, a hair below pi.
constexpr float kHalfTurnRadians = 3.1415925f;

// The signed angle from a to b, counter-clockwise positive; 0 when it is negligible.
float angleBetween(const engine::Vec2& a, const engine::Vec2& b)
{
    // Cross and dot product together keep the sign and give the shorter way round, at most half a
    // turn.
    const float angle = std::atan2(a.cross(b), a.dot(b));
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

} // namespace

bool TouchRotateComponent::touchBeganLis(engine::Touch* touch, engine::EventTouch* event)
{
    const bool taken = TouchNodeComponent::touchBeganLis(touch, event);
    // After the screen's answer to the touch, which may stop every sound (the grinder does).
    if (taken)
        SoundPlayer::getInstance()->playEffect(TouchSounds::tap);
    return taken;
}

bool TouchRotateComponent::init()
{
    const bool initialised = VeskComponent::init();
    _endRotate = 180.0f;
    addListners(ComponentTouchBegan, [this](VeskComponent*, OperateListner*) { _lastPoint = {}; });
    addListners(ComponentTouchMove,
                [this](VeskComponent* component, OperateListner* listener) { rotateTime(component, listener); });
    return initialised;
}

void TouchRotateComponent::rotateTime(VeskComponent* /*component*/, OperateListner* listener)
{
    const engine::Vec2 point = listener->data.valueOr(engine::Vec2{});
    engine::Node* owner = getOwner();
    if (_lastPoint != engine::Vec2{} && owner) {
        const engine::Vec2 pivot = owner->convertToWorldSpace(owner->getAnchorPointInPoints());
        // Measured from the new direction back to the old, so a clockwise sweep is positive: from
        // (0, 10) to (10, 0) relative to the pivot, the cross product is 100, the dot product 0
        // and the step about +90.
        const float degrees = angleBetween(point - pivot, _lastPoint - pivot) * 180.0f / kHalfTurnRadians;
        float rotation = degrees + owner->getRotation();
        engine::log("%f", rotation);
        if (!_isSwitch) {
            owner->setRotation(owner->getRotation() + degrees);
            dispatcherEvent(TouchRoateteEnd);
        } else {
            // With the end at 180, a step of 20 from 170 gives 190 and is set to 180 with an
            // event; a step of -20 from 5 stops at 0 without one.
            rotation = std::max(rotation, 0.0f);
            if (rotation < _endRotate) {
                owner->setRotation(rotation);
            } else {
                owner->setRotation(_endRotate);
                dispatcherEvent(TouchRoateteEnd);
            }
        }
    }
    _lastPoint = point;
}
