#pragma once

#include "engine/base/Color.h"

#include <string>
#include <vector>

class BaseStepLayer;

// How the incoming screen appears.
struct RoadTransition {
    enum class Kind { None, CrossFade, FadeThrough, PageTurn };

    Kind kind = Kind::None;
    float seconds = 0;
    // The colour a fade goes through.
    engine::Color3B colour;

    static RoadTransition none() { return {}; }
    static RoadTransition crossFade(float seconds) { return {Kind::CrossFade, seconds, {}}; }
    static RoadTransition fadeThrough(float seconds, engine::Color3B colour)
    {
        return {Kind::FadeThrough, seconds, colour};
    }
    // Always forwards: the road never turns a page back.
    static RoadTransition pageTurn(float seconds) { return {Kind::PageTurn, seconds, {}}; }
};

// What happens to the scene stack.
enum class RoadMove {
    Replace,
    // Above the running scene, which stays below.
    Push,
    // Back to the scene below; no screen is made.
    Pop,
    // Every scene above the root removed, then the root replaced.
    ClearThenReplace,
    // The app ends.
    End,
};

// One screen change: from a screen, on a trigger, to a screen.
struct RoadRow {
    // A catalogue name, or Road::kAnyScreen.
    std::string from;
    // A layout node's name (the button pressed) or a few words for an event ("cup full").
    std::string trigger;
    // A catalogue name: the screen made, or for a pop the one below; empty for the end.
    std::string to;
    RoadTransition transition;
    RoadMove move = RoadMove::Replace;
    // How the docs tell the trigger when the trigger alone does not ("8.0 s after start").
    std::string cause;
};

// The road of screens as one table: every screen leaves through it, by its own name and a trigger.
// A change whose row is missing, or whose next screen cannot be made, is logged and the running
// screen stays.
class Road {
public:
    static constexpr const char* kAnyScreen = "*";

    static const std::vector<RoadRow>& rows();
    // The row from `from` (else from any screen) on `trigger`, to `to` when it is given; or null.
    static const RoadRow* find(const std::string& from, const std::string& trigger, const std::string& to = {});

    // Takes the row from `screen`'s catalogue name on `trigger`. False when nothing changed.
    static bool leave(const BaseStepLayer* screen, const std::string& trigger);
    // The same by name, for steps that run when the screen may be gone (an advert's completion step);
    // `to` picks one destination where a screen chooses it.
    static bool take(const std::string& from, const std::string& trigger, const std::string& to = {});

    // For rows of screens made at run time (a test's stand-in).
    static void add(RoadRow row);
    static void remove(const std::string& from, const std::string& trigger);
};
