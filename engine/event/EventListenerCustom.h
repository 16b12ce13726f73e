/*
 * Declares a listener that pairs one event name, set by init, with one callback.
 */
#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <string>

namespace engine {

class EventCustom;

// Custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    [[nodiscard]] static EventListenerCustom* create(const std::string& eventName, Callback callback);
    EventListenerCustom() : EventListener(Kind::Custom) {}
    bool init(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return _eventName; }
    // Public, so it can be replaced after creation; clone copies whatever it holds at that moment.
    Callback onEvent;

    EventListenerCustom* clone() const override;

private:
    std::string _eventName;
};

} // namespace engine
