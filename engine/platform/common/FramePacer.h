#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Keeps a real-time host's game clock with the wall clock. The game always advances by fixed steps of
// Host::kFrameStep (so a run plays the same whatever the machine); what a slow machine gives up is
// drawing: a step that starts more than a step behind the time that passed is run without drawing its
// frame, the classic fixed-step accumulator. A step that ends ahead of the wall clock waits for it. The
// lag is capped: beyond kMaxLag (a stop in a debugger, updates too slow to keep up) the game goes on from
// now, slower rather than in a burst of catching up.
class FramePacer {
public:
    // Seconds on a steady clock, and a wait of that many seconds.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double)>;

    static constexpr double kMaxLag = 0.25;

    // The steady clock and a real sleep.
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // The game clock starts again from now (the start, coming back from the background).
    void restart();
    // Whether the step about to run draws its frame.
    bool shouldDraw() const;
    // After a step: the game clock advances by one step; waits while it is ahead of the wall clock.
    void stepDone();

    // Game seconds since the last restart, and wall seconds.
    double gameSeconds() const { return double(_steps) * _step; }
    double wallSeconds() const;

private:
    double lag() const { return wallSeconds() - gameSeconds(); }

    Clock _clock;
    Sleep _sleep;
    double _step;
    double _origin = 0;
    uint64_t _steps = 0;
};

} // namespace engine
