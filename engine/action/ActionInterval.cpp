/*
 * Adds up frame times and hands update() the share of the duration that has passed.
 */
#include "engine/action/ActionInterval.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _stepped = false;
}

void ActionInterval::step(float dt)
{
    _stepped = true;
    _elapsed += double(std::max(0.0f, dt));
    // A zero duration passes this test at once, so the division below does not see it.
    if (_elapsed >= double(_duration) - kActionTimeEpsilon)
        update(1.0f);
    else
        update(float(_elapsed / double(_duration)));
}

bool ActionInterval::isDone() const
{
    // Without _stepped a zero-length action would count as done before its first update.
    return _stepped && _elapsed >= double(_duration) - kActionTimeEpsilon;
}

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(_duration);
}

} // namespace engine
