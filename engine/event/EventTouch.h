/*
 * Pairs a phase with the touch it belongs to.
 */
#pragma once

#include "engine/event/Event.h"

namespace engine {

class Touch;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One phase of one touch.
class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, Touch* touch) : _phase(phase), _touch(touch) {}

    TouchPhase getPhase() const { return _phase; }
    Touch* getTouch() const { return _touch; }

private:
    TouchPhase _phase;
    // A plain pointer: the event takes no reference, so the touch must outlive it.
    Touch* _touch;
};

} // namespace engine
