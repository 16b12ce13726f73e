#pragma once

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

// Base of the listeners the event dispatcher calls. A listener is registered at most once, either bound
// to a node (asked in the node's drawing order, paused while the node is not running) or with a fixed
// priority. The dispatcher holds a reference while it is registered.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };

    Kind getKind() const { return _kind; }
    // A disabled listener is skipped; a touch it claimed reaches it again once it is enabled.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Set while the node it is bound to is not running (or was paused).
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _dispatcher != nullptr; }
    // The node it is bound to, or null (fixed priority, or not registered).
    Node* getSceneGraphNode() const { return _node; }
    // Non-zero for a fixed-priority listener.
    int getFixedPriority() const { return _fixedPriority; }

    // An unregistered copy with the same callbacks and settings, under deferred release.
    virtual EventListener* clone() const = 0;

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}
    // Copies the settings a clone keeps (not the registration).
    void copySettingsFrom(const EventListener& other) { _enabled = other._enabled; }

private:
    friend class EventDispatcher;
    // Registered, enabled and not paused.
    bool isReceiving() const { return _dispatcher && _enabled && !_paused; }

    Kind _kind;
    bool _enabled = true;
    bool _paused = false;
    EventDispatcher* _dispatcher = nullptr;
    Node* _node = nullptr;
    int _fixedPriority = 0;
};

} // namespace engine
