/*
 * Runs one-shot actions: a step() and a composite's direct update() both end in update(), which
 * calls perform() once until startWithTarget() clears the flag.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _performed = false;
}

void ActionInstant::step(float /*dt*/)
{
    update(1.0f);
}

void ActionInstant::update(float /*t*/)
{
    if (_performed || !_target)
        return;
    // Set before perform(), which can run a caller's function: an update of this action from in
    // there must not perform again.
    _performed = true;
    perform();
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}

void Show::perform()
{
    _target->setVisible(true);
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}

void Hide::perform()
{
    _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return createAutoreleased<ToggleVisibility>();
}

void ToggleVisibility::perform()
{
    _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::perform()
{
    // Held in a local because a removal with cleanup stops this action, which may clear _target.
    Node* node = _target;
    node->retain();
    node->removeFromParentAndCleanup(_cleanup);
    node->autorelease();
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function)
{
    _function = std::move(function);
    return true;
}

void CallFunc::perform()
{
    // Calling an empty std::function would throw, so an empty one does nothing.
    if (_function)
        _function();
}

} // namespace engine
