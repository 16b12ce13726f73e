#pragma once

#include "app/RoadInvariants.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Host;
class Node;
enum class TouchPhase;
} // namespace engine

struct MonkeyReport {
    int actions = 0;
    uint64_t frames = 0;
    // The run stopped because the game ended itself (its exit question answered yes).
    bool gameEnded = false;
    // Every action, in the script language (docs/scripts.md), to make a failing run a regression script.
    std::vector<std::string> trace;
    // The first invariant broken, or empty.
    std::string problem;
};

// A child's random hands on the game: a seeded stream of taps, drags, holds, turns, flings, back keys
// and trips to the background, aimed mostly at what the running screen shows so that the road goes
// on. Every frame is checked against RoadInvariants; the first problem ends the run. Runs until the
// host can step no more (its time limit, or the game ending itself).
class Monkey {
public:
    Monkey(engine::Host& host, uint32_t seed, std::ostream& out);

    MonkeyReport run();

private:
    enum class Action { Tap, Drag, Hold, Turn, Fling, TapAnywhere, Rest, BackKey, Background };

    Action pickAction();
    // A node of the running screen to aim at, or null when none is on screen.
    engine::Node* pickNode();
    engine::Vec2 pickPoint();
    engine::Vec2 aimAt(engine::Node* node);
    double uniform(double low, double high);

    void play(Action action);
    void tap(const engine::Vec2& point);
    void drag(const engine::Vec2& from, const engine::Vec2& to, double seconds);
    void hold(const engine::Vec2& point, double seconds);
    void turn(engine::Node* node, int moves);
    void pressBack();
    void visitBackground(double seconds);

    void touch(engine::TouchPhase phase, const engine::Vec2& point);
    // One frame with its check; false once the run is over.
    bool frame();
    bool frames(double seconds);
    void note(const std::string& what);
    void rest(double seconds);

    engine::Host& _host;
    std::ostream& _out;
    std::mt19937 _random;
    RoadInvariants _invariants;
    MonkeyReport _report;
    bool _over = false;
    bool _touching = false;
    engine::Vec2 _touchPoint;
    std::string _lastAction;
    std::string _lastScreen;
};
