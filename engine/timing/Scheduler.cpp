/*
 * Keeps timed callbacks keyed by target and key, and advances them by the scaled frame time.
 * Removing or replacing a timer just flags it; update erases flagged timers after its loop, so a
 * callback can schedule or unschedule, even itself, while the list is being walked. Pauses live in
 * a separate set of targets, which update checks before stepping a timer.
 */
#include "engine/timing/Scheduler.h"

#include "engine/timing/ActionManager.h"

#include <algorithm>

namespace engine {
namespace {
// Step times are sums of float frame intervals; this keeps 30 steps of 1/60 s at 0.5 s.
constexpr double kTimeEpsilon = 1e-5;
} // namespace

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::find(const std::string& key, const void* target)
{
    for (const std::unique_ptr<Timer>& timer : _timers)
        if (!timer->removed && timer->target == target && timer->key == key)
            return timer.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->find(key, target);
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval, unsigned repeat,
                         float delay, bool paused)
{
    if (Timer* existing = find(key, target)) {
        // Flagged rather than erased, because this timer's own callback may be the one running.
        // find skips flagged timers, so the new one is found from here on, with its count and
        // elapsed time at zero.
        existing->removed = true;
    }
    auto timer = std::make_unique<Timer>(
        Timer{std::move(callback), target, key, std::max(0.0f, interval), std::max(0.0f, delay), repeat});
    timer->inDelay = timer->delay > 0.0;
    // Outside update a new timer may run in the next update; inside one it must sit out the rest
    // of the current pass.
    timer->fresh = _updating;
    _timers.push_back(std::move(timer));
    // Passing paused as false does not lift a pause the target already has.
    bool targetPaused = isTargetPaused(target);
    if (paused && !targetPaused)
        _pausedTargets.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Timer* timer = find(key, target))
        timer->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    for (const std::unique_ptr<Timer>& timer : _timers)
        if (timer->target == target)
            timer->removed = true;
    // The pause goes with the timers, so a timer scheduled later for this target starts unpaused
    // unless asked otherwise.
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll()
{
    for (const std::unique_ptr<Timer>& timer : _timers)
        timer->removed = true;
    _pausedTargets.clear();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return find(key, target);
}

void Scheduler::pauseTarget(const void* target)
{
    if (!isTargetPaused(target))
        _pausedTargets.insert(target);
}

void Scheduler::resumeTarget(const void* target)
{
    _pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return _pausedTargets.count(target) != 0;
}

void Scheduler::step(Timer& timer, double dt)
{
    timer.elapsed += dt;
    auto fire = [&](double passed) {
        timer.callback(float(passed));
        ++timer.timesExecuted;
        // With repeat 2 the count must reach 3 to exceed it, giving three calls.
        if (timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat)
            timer.removed = true;
    };
    if (timer.inDelay) {
        if (timer.elapsed + kTimeEpsilon < timer.delay)
            return;
        double passed = timer.elapsed;
        timer.inDelay = false;
        // The end of the delay is itself the first call, and time beyond the delay is dropped.
        // Delay 1 and interval 0.5 give calls at about 1.0 and 1.5 s.
        timer.elapsed = 0.0;
        fire(passed);
        return;
    }
    if (timer.interval <= 0.0) {
        double passed = timer.elapsed;
        timer.elapsed = 0.0;
        fire(passed);
        return;
    }
    if (timer.elapsed + kTimeEpsilon >= timer.interval) {
        double passed = timer.elapsed;
        // The excess carries over to keep the average rate: interval 0.5 reached at 0.6 leaves
        // 0.1. The clamp matters when the tolerance fires slightly early and the difference is
        // negative.
        timer.elapsed = std::max(0.0, timer.elapsed - timer.interval);
        // Never let a long frame queue up a burst of calls.
        if (timer.elapsed >= timer.interval)
            timer.elapsed = 0.0;
        fire(passed);
    }
}

void Scheduler::update(float frameDt)
{
    double dt = double(frameDt) * double(_timeScale);
    // Set before the action manager runs, so timers scheduled by actions are marked fresh too;
    // they are already in the count taken below.
    _updating = true;
    if (_actionManager)
        _actionManager->update(float(dt));
    // Index loop: callbacks may schedule new timers (appended, marked fresh).
    size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        // By pointer, not by reference into the vector: a callback that schedules may reallocate it.
        Timer* timer = _timers[i].get();
        // Tested at each timer's turn, so one unscheduled or paused by an earlier callback in this
        // pass does not fire. Time spent paused is not added to elapsed.
        if (timer->removed || timer->fresh || isTargetPaused(timer->target))
            continue;
        step(*timer, dt);
    }
    _updating = false;
    for (const std::unique_ptr<Timer>& timer : _timers)
        timer->fresh = false;
    std::erase_if(_timers, [](const std::unique_ptr<Timer>& timer) { return timer->removed; });
}

} // namespace engine
