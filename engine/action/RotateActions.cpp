/*
 * Turns a node from the angle it has at the start. RotateTo picks its turn then and overwrites the
 * rotation on each update, while RotateBy adds to whatever else turned the node. Both must be
 * started before updating.
 */
#include "engine/action/RotateActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    _endAngle = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    // The difference brought into [-180, 180].
    float turn = std::fmod(_endAngle - _startAngle, 360.0f);
    // fmod leaves less than a full circle either way, so one correction suffices: 10 to 350 gives
    // 340, then -20.
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
    _turn = turn;
}

void RotateTo::update(float t)
{
    // The sum may be a whole circle off: 350 + 20 is 370, not 10.
    if (_target)
        _target->setRotation(t == 1.0f ? _endAngle : _startAngle + _turn * t);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees)
{
    _turn = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startAngle = target->getRotation();
    _previousAngle = _startAngle;
}

void RotateBy::update(float t)
{
    if (!_target)
        return;
    // A node found at 40 when 30 was last set shifts the start by 10.
    _startAngle += _target->getRotation() - _previousAngle;
    _previousAngle = _startAngle + _turn * t;
    _target->setRotation(_previousAngle);
}

} // namespace engine
