#pragma once

#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {
class Node;
}

class BaseStepLayer;
class HoldGauge;

// What a press that must be held shows: a ring beside the thing, filling with the progress while the
// finger is down (and while the progress still moves after it lifted); a press let go at once is answered
// with a pop of the ring, the soft cue and the hold hint, which shows that the finger must stay.
class HoldFeedback {
public:
    static constexpr float kTapSeconds = 0.35f;
    static constexpr const char* kGaugeName = "hold_gauge";

    explicit HoldFeedback(BaseStepLayer& screen);
    ~HoldFeedback();
    HoldFeedback(const HoldFeedback&) = delete;
    HoldFeedback& operator=(const HoldFeedback&) = delete;

    // `spot` is what is held; `progress` reads how far the held action has come, 0 to 1.
    void attach(engine::Node* spot, std::function<float()> progress);
    void pressed();
    void released();
    // The action is complete: the ring shows full, then goes.
    void finished();

    HoldGauge* gauge() const { return ring.get(); }

private:
    void follow(float elapsed);
    void placeBesideSpot();
    void fadeAway();

    BaseStepLayer& screen;
    engine::Node* spot = nullptr;
    std::function<float()> progress;
    engine::RefPtr<HoldGauge> ring;
    float heldSeconds = 0.0f;
    float lastProgress = 0.0f;
    bool down = false;
};
