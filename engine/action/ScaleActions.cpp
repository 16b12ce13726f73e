/*
 * Scales a node by interpolating both axes from the scale read at start; ScaleBy only works out
 * the end values and inherits the update, which overwrites the scale rather than stacking.
 */
#include "engine/action/ScaleActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

// Progress beyond 1 extrapolates: from 1 to 2, t = 1.1 gives 2.1.
void ScaleTo::update(float t)
{
    if (!_target)
        return;
    // std::lerp is exact at t = 0 and t = 1.
    _target->setScaleX(std::lerp(_startScaleX, _endScaleX, t));
    _target->setScaleY(std::lerp(_startScaleY, _endScaleY, t));
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

ScaleBy* ScaleBy::reverse() const
{
    auto inverse = [](float factor) { return factor != 0.0f ? 1.0f / factor : factor; };
    return create(_duration, inverse(_factorX), inverse(_factorY));
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read. Scale 2 with factor 1.5 ends at 3, and a
    // restart multiplies again from the scale found then.
    _endScaleX = _startScaleX * _factorX;
    _endScaleY = _startScaleY * _factorY;
}

} // namespace engine
