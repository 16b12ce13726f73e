#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Action;
class ActionInterval;
class Node;
} // namespace engine

// Canned motions built from the engine's actions. An empty end callback adds nothing to a sequence.
// Points are taken by value: a caller may pass the node's own position, which placing the node changes.
class ActionHelper {
public:
    // The screen edge an entering node comes from.
    enum ShowDirection : int {
        SHOW_FROM_TOP = 0,
        SHOW_FROM_BOTTOM = 1,
        SHOW_FROM_LEFT = 2,
        SHOW_FROM_RIGHT = 3,
    };

    // Calls `callback` after `delay` seconds as an action of `node`: removing the node or stopping its
    // actions first cancels the call.
    static void delayFunc(float delay, engine::Node* node, std::function<void()> callback);

    // Places the node just outside the edge of the visible area, touching it, and moves it to `target`
    // (parent space) with back-in-out easing.
    static void showBackInOut(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                              std::function<void()> endCallback = {}, float duration = 1.1f);
    // The same entry with bounce-out easing.
    static void showBouce(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                          std::function<void()> endCallback = {}, float duration = 1.0f);
    // An arc from below-left (SHOW_FROM_LEFT) or below-right (any other direction), rising 150 above
    // the target's height.
    static void showBezier(engine::Node* node, engine::Vec2 target, ShowDirection direction,
                           std::function<void()> endCallback = {}, float duration = 1.25f);

    // The drag hint, forever: appear at `from`, move to `to`, vanish, rest 2.7 s.
    static void runMoveHideAction(engine::Node* node, engine::Vec2 from, engine::Vec2 to, float duration = 0.8f);

    // The hold hint, forever: come down onto `at` from above, press (shrink a little from `scale`), stay
    // while `fill` is told 0 ... 1 in even steps, lift, vanish, rest.
    static void runHoldAction(engine::Node* node, engine::Vec2 at, float scale, std::function<void(float)> fill);
    static constexpr float kHoldStaySeconds = 1.8f;
    static constexpr float kHoldPressScale = 0.85f;

    // Lasts 6 * step and ends where it started.
    static engine::ActionInterval* createShakeAction(float amplitude, float step);
    // An endless bob of 10 points up and down.
    static engine::Action* createUpDownPrompt();
    // A 0.58 s squash-and-stretch pulse ending at scale (0.99, 1.0).
    static engine::ActionInterval* getScaleBtnAction();

private:
    static engine::Vec2 entryStart(engine::Node* node, const engine::Vec2& target, ShowDirection direction);
    static void runEntry(engine::Node* node, engine::ActionInterval* motion, std::function<void()> endCallback);
};
