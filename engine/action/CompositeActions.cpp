/*
 * Combines actions by mapping the composite's time onto its parts, which are driven through
 * update() and not step(). Sequence and Repeat first bring the parts or rounds before the current
 * one to their end, so a long step skips none; Spawn updates its parts side by side; RepeatForever
 * has no end and keeps its own clock. A part may stop the composite while it runs, which clears
 * _target, so the target is checked before further parts are touched.
 */
#include "engine/action/CompositeActions.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<RefPtr<FiniteTimeAction>> keepActions(const std::vector<FiniteTimeAction*>& actions, const char* owner)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions) {
        if (action)
            kept.emplace_back(action);
        else
            log("%s: a null action was skipped", owner);
    }
    return kept;
}

std::vector<FiniteTimeAction*> cloneActions(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    // This list does not own the clones. It has to go straight to create(), whose init() holds
    // them through keepActions().
    std::vector<FiniteTimeAction*> clones;
    for (const auto& action : actions)
        clones.push_back(action->clone());
    return clones;
}

// Progress of a part of a composite that runs from `start` for `duration` seconds, at `time`.
float partProgress(double time, double start, double duration)
{
    // A part of no length is at its end at once, which also avoids dividing by zero. Other results
    // are not clamped: for a part from 1 s lasting 2 s, time 1.5 gives 0.25 and time 0.5 gives
    // -0.25.
    if (duration <= 0.0 || std::fabs(time - (start + duration)) <= kActionTimeEpsilon)
        return 1.0f;
    return float((time - start) / duration);
}

} // namespace

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions = keepActions(actions, "Sequence");
    double end = 0.0;
    for (const auto& action : _actions) {
        // Parts of 1, 0.5 and 2 s give ends of 1, 1.5 and 3.5.
        end += double(action->getDuration());
        _ends.push_back(end);
    }
    return initWithDuration(float(end));
}

Sequence* Sequence::clone() const
{
    return create(cloneActions(_actions));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No part is started yet: each starts when the time reaches it, from the state the earlier
    // parts left on the node.
    _started = 0;
    _current = 0;
}

void Sequence::startUpTo(size_t index)
{
    // _started counts the parts already started, so going back and forth over a part does not
    // start it again.
    for (; _started <= index && _target; ++_started)
        _actions[_started]->startWithTarget(_target);
}

void Sequence::stop()
{
    // Only parts that were started are stopped, and the reset count keeps a second stop() from
    // reaching them again.
    for (size_t i = 0; i < _started; ++i)
        _actions[i]->stop();
    _started = 0;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!_target || _actions.empty())
        return;
    const double time = double(t) * double(_duration);
    // The action the time falls in: the first whose end is not reached (zero-length ones are passed
    // as soon as the time gets to them), or the last.
    size_t index = 0;
    // With ends at 1, 1 and 3 s, time 1 passes both the first part and the zero-length second,
    // giving index 2.
    while (index + 1 < _actions.size() && time >= _ends[index] - kActionTimeEpsilon)
        ++index;

    // Every check of _target below: an action may stop us (a call that stops the node's actions,
    // a remove-self).
    for (; _current < index; ++_current) {
        // A part that one long step jumps over is still started and put at its end, so the next
        // one starts from the right state.
        startUpTo(_current);
        if (!_target)
            return;
        _actions[_current]->update(1.0f);
        if (!_target)
            return;
    }
    // An easing can run time back. The parts it leaves are returned to their beginning, last one
    // first, and stay started.
    for (; _current > index; --_current) {
        _actions[_current]->update(0.0f);
        if (!_target)
            return;
    }
    startUpTo(index);
    if (!_target)
        return;
    const double start = index == 0 ? 0.0 : _ends[index - 1];
    float progress = partProgress(time, start, double(_actions[index]->getDuration()));
    // Only the first action sees time before the sequence started.
    if (index > 0)
        progress = std::max(0.0f, progress);
    // The last part can get more than 1 here when an easing overshoots the whole sequence.
    _actions[index]->update(progress);
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    _actions = keepActions(actions, "Spawn");
    float longest = 0.0f;
    for (const auto& action : _actions)
        longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const
{
    return create(cloneActions(_actions));
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (const auto& action : _actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (const auto& action : _actions)
        action->stop();
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    // With parts of 1 and 2 s, t = 0.75 is time 1.5: the short part is held at 1 and the long one
    // gets 0.75.
    const double time = double(t) * double(_duration);
    for (const auto& action : _actions) {
        if (!_target)
            return;
        double duration = double(action->getDuration());
        float progress = partProgress(time, 0.0, duration);
        // Shorter actions hold their end while the longest runs on (or overshoots).
        if (duration < double(_duration) - kActionTimeEpsilon)
            progress = std::min(1.0f, progress);
        action->update(progress);
    }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    _action = action;
    _times = times;
    return initWithDuration(float(double(action->getDuration()) * times));
}

Repeat* Repeat::clone() const
{
    return create(_action->clone(), _times);
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _loop = 0;
    if (_times > 0)
        _action->startWithTarget(target);
}

void Repeat::stop()
{
    // With 0 times the action was not started, so there is nothing to stop.
    if (_times > 0)
        _action->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target || _times == 0)
        return;
    const double time = double(t) * double(_duration);
    const double round = double(_action->getDuration());
    // Rounds of no length keep this value, so the first update runs them all.
    unsigned loop = _times - 1;
    if (round > 0.0) {
        // For 4 rounds of 0.5 s, time 1.2 has passed 2, so the round with index 2 is running. At
        // time 2 the 4 passed rounds are held to index 3.
        double passed = std::floor((time + kActionTimeEpsilon) / round);
        loop = passed <= 0.0 ? 0u : unsigned(std::min(passed, double(_times - 1)));
    }
    // Finished rounds stay finished, also when an easing runs time back.
    while (_loop < loop) {
        // Each round is put at its exact end and then started afresh, so a relative action goes on
        // from there and an instant one can perform again.
        _action->update(1.0f);
        if (!_target)
            return;
        _action->stop();
        _action->startWithTarget(_target);
        ++_loop;
    }
    float progress = partProgress(time, double(_loop) * round, round);
    if (_loop > 0)
        progress = std::max(0.0f, progress);
    _action->update(progress);
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _action = action;
    return true;
}

RepeatForever* RepeatForever::clone() const
{
    return create(_action->clone());
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _action->startWithTarget(target);
    _roundElapsed = 0.0;
}

void RepeatForever::stop()
{
    _action->stop();
    Action::stop();
}

void RepeatForever::restartRound()
{
    _action->stop();
    _action->startWithTarget(_target);
}

void RepeatForever::step(float dt)
{
    if (!_target)
        return;
    const double round = double(_action->getDuration());
    // For so short a round the loop below would not end, so the action runs once per step instead.
    if (round <= kActionTimeEpsilon) {
        _action->update(1.0f);
        if (_target)
            restartRound();
        return;
    }
    _roundElapsed += double(std::max(0.0f, dt));
    // One long step can finish several rounds: with rounds of 0.5 s, 1.2 s finishes two and leaves
    // 0.2 s, which is progress 0.4.
    while (_roundElapsed >= round - kActionTimeEpsilon) {
        _action->update(1.0f);
        if (!_target)
            return;
        // The remainder is carried into the next round so that the timing does not drift. The
        // maximum covers a round that ended within the epsilon before its time.
        _roundElapsed = std::max(0.0, _roundElapsed - round);
        restartRound();
    }
    _action->update(float(_roundElapsed / round));
}

} // namespace engine
