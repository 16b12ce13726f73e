#pragma once

namespace engine {

class Node;

// What the dispatcher hands to listeners. A listener may stop it from reaching the listeners after it.
class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node the listener being called is bound to; null for a fixed-priority listener.
    Node* getCurrentTarget() const { return _currentTarget; }

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    ~Event() = default;

private:
    friend class EventDispatcher;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace engine
