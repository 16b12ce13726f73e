/*
 * Measures lag as wall seconds since _origin minus the steps counted: shouldDraw() reads it before
 * a step, and stepDone() counts the step, then sleeps or drops the excess.
 */
#include "engine/platform/common/FramePacer.h"

#include "engine/platform/common/Host.h"

#include <chrono>
#include <thread>

namespace engine {

FramePacer::FramePacer()
    : FramePacer(
          [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); })
{
}

FramePacer::FramePacer(Clock clock, Sleep sleep)
    : _clock(std::move(clock)), _sleep(std::move(sleep)), _step(Host::kFrameStep)
{
    restart();
}

void FramePacer::restart()
{
    _origin = _clock();
    _steps = 0;
}

double FramePacer::wallSeconds() const
{
    return _clock() - _origin;
}

bool FramePacer::shouldDraw() const
{
    return lag() < _step;
}

void FramePacer::stepDone()
{
    ++_steps;
    // After 30 steps (0.5 s) with 0.9 s passed, the lag of 0.4 exceeds 0.25, so _origin moves
    // forward 0.4 and the lag returns to zero.
    const double lagging = lag();
    if (lagging < 0)
        _sleep(-lagging);
    else if (lagging > kMaxLag)
        // The lag past the cap is not played: the game goes on from here.
        _origin += lagging;
}

} // namespace engine
