/*
 * Gathers input events under a mutex; takeAll() swaps out the whole batch in push order, leaving
 * the queue empty.
 */
#include "InputQueue.h"

#include <utility>

namespace engine {

void InputQueue::push(const InputEvent& event)
{
    const std::lock_guard lock(_mutex);
    _events.push_back(event);
}

std::vector<InputEvent> InputQueue::takeAll()
{
    std::vector<InputEvent> taken;
    const std::lock_guard lock(_mutex);
    taken.swap(_events);
    return taken;
}

} // namespace engine
