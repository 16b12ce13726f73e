/*
 * Forwards start, stop and update to the wrapped action, whose own step() is not used.
 */
#include "engine/action/ActionEase.h"

#include "engine/base/Log.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("ActionEase: no action to ease");
        return false;
    }
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The curve's result is passed on unclamped, so an overshooting easing can leave [0, 1].
    _inner->update(ease(t));
}

} // namespace engine
