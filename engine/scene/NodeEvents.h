#pragma once

namespace engine {

class Node;

// The event listeners bound to nodes, as the nodes see them: paused while their node is off the
// stage or paused, dropped with it. The event dispatcher keeps them; the scene module knows only this.
class NodeEvents {
public:
    virtual void removeEventListenersForTarget(Node* target, bool recursive = false) = 0;
    virtual void pauseEventListenersForTarget(Node* target, bool recursive = false) = 0;
    virtual void resumeEventListenersForTarget(Node* target, bool recursive = false) = 0;

protected:
    ~NodeEvents() = default;
};

} // namespace engine
