#pragma once

namespace engine {

class Node;

// Delivers touches, key presses and custom events to listeners.
class EventDispatcher {
public:
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // The global switch: while off, nothing is dispatched.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    bool _enabled = true;
};

} // namespace engine
