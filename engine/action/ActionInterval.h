#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// Step times are sums of float frame intervals; an action within this many seconds of its end is
// at its end (so 30 steps of 1/60 s finish a 0.5 s action).
inline constexpr double kActionTimeEpsilon = 1e-5;

// An action spread over its duration.
//
// Timing: every step adds dt to the elapsed time (kept in double), the first step included, and
// then calls update(t) with t = elapsed / duration. So the first step already shows progress
// (t > 0 when dt > 0) and a 0.5 s action stepped at 1/60 s gets t = 1/30, 2/30, ... and is done at
// step 30. Once elapsed >= duration - kActionTimeEpsilon, t is exactly 1 and the action is done; a
// zero duration is done on its first step. Subclasses put the target at its exact end value for
// t = 1. Composite actions and easings call update directly, with t possibly outside [0, 1]
// (overshooting easings); subclasses extrapolate there.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    double getElapsed() const { return _elapsed; }

protected:
    bool initWithDuration(float duration);

private:
    double _elapsed = 0.0;
    bool _stepped = false;
};

// Waits for its duration.
class DelayTime : public ActionInterval {
public:
    [[nodiscard]] static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
};

} // namespace engine
