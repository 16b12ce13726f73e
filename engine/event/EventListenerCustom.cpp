/*
 * Builds listeners for one named custom event; a clone goes back through create, so it passes the
 * same name check as its source.
 */
#include "engine/event/EventListenerCustom.h"

#include "engine/base/Log.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback)
{
    if (eventName.empty()) {
        log("EventListenerCustom: a custom event listener needs an event name");
        return false;
    }
    _eventName = eventName;
    onEvent = std::move(callback);
    return true;
}

EventListenerCustom* EventListenerCustom::clone() const
{
    EventListenerCustom* copy = create(_eventName, onEvent);
    // Name and callback already went in through create, so only the enabled flag is left to carry
    // over.
    copy->copySettingsFrom(*this);
    return copy;
}

} // namespace engine
