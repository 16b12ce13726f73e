#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/NodeEvents.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Delivers touches, key presses and custom events to listeners, in asking order: fixed priorities below 0
// (lowest first), then listeners bound to nodes of the running scene from the topmost drawn node down
// (visible or not; several on one node in the order they were added), then fixed priorities above 0.
// Listeners may be added or removed while a dispatch runs: added ones are asked from the next dispatch
// on, removed ones are not called again.
class EventDispatcher final : public NodeEvents {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both refuse (with a log line) a null or already registered listener; the node's listeners
    // start paused unless the node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for the scene graph and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false) override;
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false) override;
    void resumeEventListenersForTarget(Node* target, bool recursive = false) override;

    // --- input from the hosts --------------------------------------------------------------
    // One phase of the touch `touchId` at a world point of the design resolution. The dispatcher keeps
    // the touch from began to ended or cancelled; phases of a touch it does not know are ignored.
    // Began goes down the asking order until a claimer swallows it; the later phases go to the claimers
    // in the order they claimed, again until one that swallows (checked after each call).
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& worldPoint);
    void dispatchKey(KeyCode code, bool pressed);

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // The global switch: while off, nothing is dispatched. Switching it off cancels the touches in
    // progress (their claimers get onTouchCancelled, at once or, from inside a dispatch, when that
    // dispatch is over), so a touch cut by a transition never ends as a press.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    // The scene whose nodes' listeners are asked (the director's running scene; none: only the
    // fixed-priority ones). Not retained: the director sets it as its running scene changes.
    void setScene(Node* scene) { _scene = scene; }

private:
    // A touch from began to its end with the listeners that claimed it, in claiming order.
    struct ActiveTouch;
    // While one lives, removed listeners are released, and touches cut by the switch cancelled, only
    // when the outermost one ends: callbacks and releases may change the lists being walked.
    class DeferScope;

    bool registerListener(EventListener* listener, const char* operation);
    void unregisterListener(EventListener* listener);
    template <class Predicate> void removeListenersIf(Predicate predicate);
    template <class Apply> void forTargetListeners(Node* target, bool recursive, Apply apply);
    static bool listensTo(const EventListener* listener, EventListener::Kind kind, const std::string* eventName);

    // Every listener of `kind` (and event name for custom events) in asking order, taken when a
    // dispatch starts.
    std::vector<EventListener*> collectListeners(EventListener::Kind kind, const std::string* eventName);
    void collectTopmostFirst(Node* node, EventListener::Kind kind, const std::string* eventName,
                             std::vector<EventListener*>& out);

    template <class Deliver>
    void dispatchToListeners(Event& event, EventListener::Kind kind, const std::string* eventName, Deliver deliver);
    void beginTouch(int touchId, const Vec2& worldPoint);
    void continueTouch(ActiveTouch& active, TouchPhase phase);
    std::shared_ptr<ActiveTouch> findActiveTouch(int touchId) const;
    void forgetActiveTouch(const ActiveTouch* active);
    void cancelActiveTouches();

    // Fixed-priority listeners, sorted by priority, ties in the order they were added.
    std::vector<EventListener*> _fixedListeners;
    // Listeners bound to each node, in the order they were added.
    std::unordered_map<Node*, std::vector<EventListener*>> _nodeListeners;
    Node* _scene = nullptr;
    std::vector<std::shared_ptr<ActiveTouch>> _activeTouches;

    // Removed while a dispatch ran: released when the outermost dispatch is over.
    std::vector<EventListener*> _releaseAfterDispatch;
    int _dispatchDepth = 0;
    bool _cancelTouchesAfterDispatch = false;
    bool _enabled = true;
};

} // namespace engine
