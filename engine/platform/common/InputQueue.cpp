/*
 * Carries input events between threads: push() appends and takeAll() empties, both under one
 * mutex.
 */
#include "engine/platform/common/InputQueue.h"

#include <utility>

namespace engine {

FingerPhase fingerPhaseOf(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        return FingerPhase::Down;
    case TouchPhase::Moved:
        return FingerPhase::Move;
    case TouchPhase::Ended:
        return FingerPhase::Up;
    case TouchPhase::Cancelled:
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enum.
        break;
    }
    return FingerPhase::Cancel;
}

void InputQueue::push(const InputEvent& event)
{
    const std::lock_guard lock(_mutex);
    _events.push_back(event);
}

std::vector<InputEvent> InputQueue::takeAll()
{
    std::vector<InputEvent> taken;
    const std::lock_guard lock(_mutex);
    // Swapping with an empty vector keeps the lock brief.
    taken.swap(_events);
    return taken;
}

} // namespace engine
