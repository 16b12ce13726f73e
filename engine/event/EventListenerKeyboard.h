#pragma once

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

#include <functional>

namespace engine {

// Key presses and releases. The device back key arrives in onKeyReleased with KeyCode::Back.
class EventListenerKeyboard : public EventListener {
public:
    [[nodiscard]] static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    bool init() { return true; }

    std::function<void(KeyCode, EventKeyboard*)> onKeyPressed;
    std::function<void(KeyCode, EventKeyboard*)> onKeyReleased;

    EventListenerKeyboard* clone() const override;
};

} // namespace engine
