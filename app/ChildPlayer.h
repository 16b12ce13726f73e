#pragma once

#include "app/HintWatcher.h"
#include "app/ScreenMotion.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Host;
enum class TouchPhase;
} // namespace engine

struct ChildScreenTime {
    std::string screen;
    double seconds = 0.0;
    // The longest stretch on this screen with no hint in view, no finger down and nothing moving: the
    // child waiting, not watching the screen play.
    double longestWait = 0.0;
    // The longest stretch with no hint in view and no finger down, moving screen or not.
    double longestHintless = 0.0;
};

struct ChildReport {
    // Every screen in the order the child met it.
    std::vector<ChildScreenTime> screens;
    uint64_t frames = 0;
    int gestures = 0;
    // Step 1 came again after the eating screen.
    bool completed = false;
    // Why the run did not complete (the screen where it stuck), or empty.
    std::string problem;

    double seconds() const;
    const ChildScreenTime* longestWait() const;
};

// A child who cannot read, playing from whatever screen runs to the second step 1 by doing only what
// the hints show (HintWatcher): drags along the hand's glide, taps where it bobs or points, presses
// where it presses, circles a turning arrow the way it turns, taps a pulsing button when no hand has
// shown for a while, and otherwise waits. Every aim is off by up to kAimNoise points; the seed gives the
// same run again.
class ChildPlayer {
public:
    static constexpr float kAimNoise = 30.0f;
    // No hint in view for this long: the child has given up on the screen.
    static constexpr double kGiveUpSeconds = 30.0;
    // One screen this long without leaving it: the child is stuck there.
    static constexpr double kScreenLimitSeconds = 180.0;
    // The longest a child should wait with no hint showing.
    static constexpr double kLongestFairWait = 8.0;

    ChildPlayer(engine::Host& host, uint32_t seed, std::ostream& out);

    ChildReport run();

private:
    void act(const Hint& hint);
    void tap(const engine::Vec2& point);
    void drag(const engine::Vec2& from, const engine::Vec2& to);
    void hold(const engine::Vec2& point);
    void turn(const Hint& hint);

    // Near `point`, as a child's finger lands: within kAimNoise of it.
    engine::Vec2 aim(const engine::Vec2& point);
    double uniform(double low, double high);

    // Where every touch goes.
    void touch(engine::TouchPhase phase, const engine::Vec2& point);
    void lift();
    // One frame and its bookkeeping; false once the run is over or, during a gesture, the screen changed.
    bool frame();
    bool frames(double seconds);
    void enterScreen(const std::string& screen);
    // The stretch with no hint ended at `end`; the next begins now.
    void closeWait(double end);
    // The screen moved: the still part of the stretch ended now.
    void closeStill();
    void stop(const std::string& problem);
    double now() const;

    engine::Host& _host;
    std::ostream& _out;
    std::mt19937 _random;
    HintWatcher _watcher;
    ScreenMotion _motion;
    ChildReport _report;
    bool _over = false;
    bool _touching = false;
    engine::Vec2 _touchPoint;
    bool _sawEating = false;
    std::string _screen;
    double _screenStart = 0.0;
    // The screen a gesture began on; a change ends the gesture.
    std::string _gestureScreen;
    // When the current stretch with no hint began, and its still part (nothing moving on screen).
    double _waitStart = 0.0;
    double _stillStart = 0.0;
};
