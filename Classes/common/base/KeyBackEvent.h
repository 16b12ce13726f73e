#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventKeyboard.h"

#include <functional>

namespace engine {
class EventListenerKeyboard;
class Node;
} // namespace engine

// The device back key raises the custom event "onBack"; the handlers bound to nodes are asked from the
// topmost node down, and the first that returns true consumes the press.
class KeyBackEvent {
public:
    static constexpr const char* kEventName = "onBack";

    // Also puts the key listener back after the engine dropped its listeners (a director reset).
    static KeyBackEvent* getInstance();

    // The handler lives and pauses with `node`.
    void addBackEvent(std::function<bool()> handler, engine::Node* node);
    // Removes every listener bound to the node.
    void removeEvent(engine::Node* node);
    void onKeyReleased(engine::KeyCode keyCode, engine::EventKeyboard* event);

    // Set once a handler has consumed the current press.
    static bool onBackFalag;

private:
    KeyBackEvent();
    void listenToKeys();

    engine::RefPtr<engine::EventListenerKeyboard> keyListener;
};
