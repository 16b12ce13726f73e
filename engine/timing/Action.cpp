/*
 * Supplies the defaults for actions: starting records the target without retaining it, stopping
 * clears the current one, and an action that overrides nothing is done at once.
 */
#include "engine/timing/Action.h"

namespace engine {

Action::~Action() = default;

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

void Action::stop()
{
    _target = nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::step(float /*dt*/) {}

void Action::update(float /*t*/) {}

} // namespace engine
