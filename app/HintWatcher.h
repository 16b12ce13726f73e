#pragma once

#include "engine/base/Geometry.h"

#include <deque>
#include <map>
#include <optional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// A hint read to its end: what it asks the child to do.
struct Hint {
    enum class Kind {
        // The hand glided from `from` to `to`.
        Drag,
        // The hand bobbed over `at` (its lowest point) or pointed at it and stayed.
        Tap,
        // The hand pressed at `at` (shrank a little) and stayed still.
        Hold,
        // The arrow turns round `at`; its ring is `radius` from there, turning `clockwise` or not.
        Turn,
        // A button pulses at `at`.
        Button,
    };
    Kind kind = Kind::Tap;
    engine::Vec2 from;
    engine::Vec2 to;
    engine::Vec2 at;
    float radius = 0.0f;
    bool clockwise = true;
};

std::string describe(const Hint& hint);

// Watches what a child sees of the hints, frame by frame: the prompt hand (the screen's node "finger":
// where it is, whether it shows, how big it is), the turning arrows and the buttons that pulse. Nothing
// else of the scene is looked at: no drop targets, no component state, no other node names.
class HintWatcher {
public:
    // The prompt hand's node name and the turning arrows' names, shared with the screens' hints.
    static constexpr const char* kHandName = "finger";
    static const char* const kTurningArrowNames[];

    // How far the hand must travel for a glide, in points.
    static constexpr float kGlideDistance = 60.0f;
    // A bob stays within a box this big.
    static constexpr float kBobSpan = 40.0f;
    // How long the hand must stay still (within kStillSpan) to read a press or a pointing hand.
    static constexpr double kPressSeconds = 1.0;
    static constexpr double kPointSeconds = 1.5;
    static constexpr float kStillSpan = 4.0f;
    // A press shows the hand this much smaller than it was at its biggest.
    static constexpr float kPressShrink = 0.95f;
    // A button pulses when its size turned from growing to shrinking (or back) this often lately.
    static constexpr double kPulseWindowSeconds = 4.0;
    static constexpr int kPulseTurns = 2;
    // A pulsing button is a hint only once no hand has shown for this long.
    static constexpr double kHandQuietSeconds = 4.0;

    // Looks at `scene` (null: nothing on screen) at time `now` (seconds).
    void observe(engine::Scene* scene, double now);
    // The hint read since the last call, if any (a hand's hint before a button's).
    std::optional<Hint> takeHint();
    // A hand, an arrow or a pulsing button is seen right now.
    bool isHintShowing() const;
    // Since when the hint seen now has shown: a button's pulse is told only after it has grown and
    // shrunk, but a child saw it from its first move.
    double hintShownSince() const;
    // The child acted: what was seen before is history; watch afresh.
    void forget();

private:
    struct HandSample {
        double time;
        engine::Vec2 position;
        float size;
    };
    struct SizeSample {
        double time;
        float size;
    };

    void observeHand(engine::Scene* scene, double now);
    void observeArrows(engine::Scene* scene, double now);
    void observeButtons(engine::Scene* scene, double now);
    std::optional<Hint> readHand(double now) const;
    std::optional<Hint> readPulsingButton() const;
    // Its size turned from growing to shrinking (or back) kPulseTurns times within the samples kept.
    static bool isPulsing(const std::deque<SizeSample>& sizes);
    static double firstChange(const std::deque<SizeSample>& sizes);
    // The samples of the last `seconds`, or none when the hand has not shown that long.
    std::deque<HandSample> handSince(double now, double seconds) const;

    // The current showing of the hand: its last moments, where it was first seen (when it appeared in
    // view, so that a glide starts there) and its biggest size.
    std::deque<HandSample> _hand;
    std::optional<engine::Vec2> _handFirst;
    float _handBiggest = 0.0f;
    bool _handSeen = false;
    double _handLastSeen = -1e9;
    std::optional<Hint> _handHint;

    // The turning arrow's world angle over the last moments.
    std::deque<std::pair<double, float>> _arrowAngles;
    bool _arrowSeen = false;
    std::optional<Hint> _turnHint;

    // Every button on screen, by node, and how its size went lately.
    struct ButtonTrack {
        std::deque<SizeSample> sizes;
        engine::Vec2 centre;
        float area = 0.0f;
    };
    std::map<const engine::Node*, ButtonTrack> _buttons;
    double _now = 0.0;
};
