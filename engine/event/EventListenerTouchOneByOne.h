#pragma once

#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

class EventTouch;
class Touch;

// Touches one at a time. A listener claims a touch by returning true from onTouchBegan; moved, ended
// and cancelled of that touch then reach it. A swallowing claimer keeps each phase of its touch from
// the listeners asked after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    [[nodiscard]] static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(Touch*, EventTouch*)> onTouchBegan;
    std::function<void(Touch*, EventTouch*)> onTouchMoved;
    std::function<void(Touch*, EventTouch*)> onTouchEnded;
    std::function<void(Touch*, EventTouch*)> onTouchCancelled;

    // May change at any time, also during the touch: it applies from the next phase delivered.
    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    // A watching listener claims touches only to follow them: its claim does not mark the touch as
    // answered (Touch::isClaimed).
    void setWatching(bool watching) { _watching = watching; }
    bool isWatching() const { return _watching; }

    EventListenerTouchOneByOne* clone() const override;

private:
    bool _swallowTouches = false;
    bool _watching = false;
};

} // namespace engine
