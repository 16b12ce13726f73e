#pragma once

#include "engine/event/Event.h"

#include <string>
#include <utility>

namespace engine {

// An event raised by the game itself, found by name, with data the raiser owns.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : _eventName(std::move(eventName)), _userData(userData)
    {
    }

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData;
};

} // namespace engine
