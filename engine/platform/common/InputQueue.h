#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"

#include <mutex>
#include <vector>

namespace engine {

// How a finger (or the mouse standing in for one) goes.
enum class FingerPhase { Down, Move, Up, Cancel };

// The finger phase that makes the game hear `phase`.
FingerPhase fingerPhaseOf(TouchPhase phase);

// One finger movement or key, on its way to the game.
struct InputEvent {
    enum class Kind { Finger, Key };
    // The player's own input is refused while a driver (a script, the monkey) plays the game.
    enum class Source { Player, Driver };

    Kind kind = Kind::Finger;
    Source source = Source::Player;
    FingerPhase phase = FingerPhase::Down;
    int finger = 0;
    // The player's: a frame pixel, y down. A driver's: a world point, as it aims at nodes.
    Vec2 point;
    KeyCode key = KeyCode::None;
    bool pressed = false;

    static InputEvent playerFinger(FingerPhase phase, int finger, const Vec2& framePixel)
    {
        return {Kind::Finger, Source::Player, phase, finger, framePixel, KeyCode::None, false};
    }
    static InputEvent driverFinger(FingerPhase phase, int finger, const Vec2& world)
    {
        return {Kind::Finger, Source::Driver, phase, finger, world, KeyCode::None, false};
    }
    static InputEvent playerKey(KeyCode code, bool pressed)
    {
        return {Kind::Key, Source::Player, FingerPhase::Down, 0, {}, code, pressed};
    }
    static InputEvent driverKey(KeyCode code, bool pressed)
    {
        return {Kind::Key, Source::Driver, FingerPhase::Down, 0, {}, code, pressed};
    }
};

// Input waiting for the frame loop: filled from any thread (a platform's input thread, a driver),
// taken whole on the main thread.
class InputQueue {
public:
    void push(const InputEvent& event);
    // Everything queued, oldest first; the queue is empty after.
    std::vector<InputEvent> takeAll();

private:
    std::mutex _mutex;
    std::vector<InputEvent> _events;
};

} // namespace engine
