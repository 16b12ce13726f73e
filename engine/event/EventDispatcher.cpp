/*
 * Delivers key, touch and custom events to registered listeners, one at a time, in the order
 * collectListeners builds. Listeners sit either in a list sorted by fixed priority or in lists per
 * node, and registration holds a reference to each until it is removed. Dispatch works on a
 * snapshot of raw pointers, so DeferScope postpones releases until the outermost dispatch or bulk
 * removal ends. A touch is offered to listeners once, on Began; those that claim it are remembered
 * in _activeTouches and alone receive its later phases. Switching the dispatcher off cancels the
 * touches still in progress.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <utility>

namespace engine {

// One touch from Began to its end, with the listeners that claimed it in the order they did so.
struct EventDispatcher::ActiveTouch {
    RefPtr<Touch> touch;
    // Held, so that no other listener can take the address of one that was freed.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
};

// Counts nested dispatches and removals. Only the outermost scope, closing at depth 0, does the
// postponed work, because an outer loop may still hold pointers to removed listeners.
class EventDispatcher::DeferScope {
public:
    explicit DeferScope(EventDispatcher& dispatcher) : _dispatcher(dispatcher) { ++_dispatcher._dispatchDepth; }
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;
    ~DeferScope()
    {
        if (--_dispatcher._dispatchDepth > 0)
            return;
        // Moved out first, so code run by a release can open a scope of its own without changing
        // the list being walked.
        std::vector<EventListener*> released = std::exchange(_dispatcher._releaseAfterDispatch, {});
        for (EventListener* listener : released)
            listener->release();
        // Reading the flag also clears it; the touches are cut only if the dispatcher is still off
        // by now.
        if (std::exchange(_dispatcher._cancelTouchesAfterDispatch, false) && !_dispatcher._enabled)
            _dispatcher.cancelActiveTouches();
    }

private:
    EventDispatcher& _dispatcher;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // Goes through normal removal, so a listener somebody else still holds is left unregistered
    // rather than pointing at a dead dispatcher.
    removeAllEventListeners();
}

// --- registration ---------------------------------------------------------------------------

bool EventDispatcher::registerListener(EventListener* listener, const char* operation)
{
    if (!listener) {
        log("EventDispatcher::%s: no listener", operation);
        return false;
    }
    // A listener has room for one registration only: one dispatcher, and one node or priority.
    if (listener->_dispatcher) {
        log("EventDispatcher::%s: the listener is already registered", operation);
        return false;
    }
    // Balanced by the release in unregisterListener, at once or deferred.
    listener->retain();
    listener->_dispatcher = this;
    return true;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!node) {
        log("EventDispatcher::addEventListenerWithSceneGraphPriority: no node");
        return;
    }
    if (!registerListener(listener, "addEventListenerWithSceneGraphPriority"))
        return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // On a node that is not running the listener starts paused, until
    // resumeEventListenersForTarget clears the flag.
    listener->_paused = !node->isRunning();
    _nodeListeners[node].push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        log("EventDispatcher::addEventListenerWithFixedPriority: priority 0 belongs to the scene graph");
        return;
    }
    if (!registerListener(listener, "addEventListenerWithFixedPriority"))
        return;
    listener->_node = nullptr;
    listener->_fixedPriority = fixedPriority;
    listener->_paused = false;
    // The list stays in ascending order, and equal priorities keep the order they were added in:
    // adding 1 to {-2, 1, 1, 4} puts it just before the 4.
    auto position = std::upper_bound(_fixedListeners.begin(), _fixedListeners.end(), fixedPriority,
                                     [](int priority, const EventListener* l) { return priority < l->_fixedPriority; });
    _fixedListeners.insert(position, listener);
}

void EventDispatcher::unregisterListener(EventListener* listener)
{
    // Makes a repeated removal harmless, for instance when a listener in a copied list has already
    // been taken out.
    if (listener->_dispatcher != this)
        return;
    if (Node* node = listener->_node) {
        auto found = _nodeListeners.find(node);
        if (found != _nodeListeners.end()) {
            std::erase(found->second, listener);
            // Empty lists are dropped so that collectListeners can skip the walk through the scene
            // when no node has listeners.
            if (found->second.empty())
                _nodeListeners.erase(found);
        }
    } else {
        std::erase(_fixedListeners, listener);
    }
    listener->_dispatcher = nullptr;
    listener->_node = nullptr;
    listener->_fixedPriority = 0;
    listener->_paused = false;
    // A listener may be removed from inside its own callback.
    if (_dispatchDepth > 0)
        _releaseAfterDispatch.push_back(listener);
    else
        listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener)
        unregisterListener(listener);
}

// Applies to the target's own listeners first, then, if recursive, to those of its descendants. A
// null target does nothing.
template <class Apply> void EventDispatcher::forTargetListeners(Node* target, bool recursive, Apply apply)
{
    if (!target)
        return;
    if (auto found = _nodeListeners.find(target); found != _nodeListeners.end()) {
        // A copy: removing changes the list.
        std::vector<EventListener*> listeners = found->second;
        for (EventListener* listener : listeners)
            apply(listener);
    }
    if (recursive)
        for (Node* child : target->getChildren())
            forTargetListeners(child, true, apply);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    // Holds the releases back until the whole walk is over, as freeing a listener may run code of
    // its own.
    DeferScope scope(*this);
    forTargetListeners(target, recursive, [this](EventListener* listener) { unregisterListener(listener); });
}

template <class Predicate> void EventDispatcher::removeListenersIf(Predicate predicate)
{
    DeferScope scope(*this);
    // Matches are gathered before any is removed, because unregisterListener edits the very
    // containers walked here.
    std::vector<EventListener*> removed;
    for (EventListener* listener : _fixedListeners)
        if (predicate(listener))
            removed.push_back(listener);
    for (const auto& [node, listeners] : _nodeListeners)
        for (EventListener* listener : listeners)
            if (predicate(listener))
                removed.push_back(listener);
    for (EventListener* listener : removed)
        unregisterListener(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    removeListenersIf([&eventName](const EventListener* listener) {
        return listensTo(listener, EventListener::Kind::Custom, &eventName);
    });
}

void EventDispatcher::removeAllEventListeners()
{
    removeListenersIf([](const EventListener*) { return true; });
    // Nobody is left to hear the rest of them.
    _activeTouches.clear();
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    forTargetListeners(target, recursive, [](EventListener* listener) { listener->_paused = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    forTargetListeners(target, recursive, [](EventListener* listener) { listener->_paused = false; });
}

// Switching off cancels active touches at once, or after the outermost dispatch when called from a
// callback. Switching on again before that point withdraws the cancellation, so those touches
// carry on. Setting the current value again does nothing.
void EventDispatcher::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (enabled)
        _cancelTouchesAfterDispatch = false;
    else if (_dispatchDepth > 0)
        _cancelTouchesAfterDispatch = true;
    else
        cancelActiveTouches();
}

// --- asking order ---------------------------------------------------------------------------

bool EventDispatcher::listensTo(const EventListener* listener, EventListener::Kind kind, const std::string* eventName)
{
    if (listener->getKind() != kind)
        return false;
    // The name is read for custom listeners only, which is why the other kinds may pass null.
    return kind != EventListener::Kind::Custom ||
           static_cast<const EventListenerCustom*>(listener)->getEventName() == *eventName;
}

// Negative priorities come first, then the scene graph, then positive ones; -10 is asked before
// -1, and 1 before 5. The result is a snapshot, so a listener added by a callback waits for the
// next event.
std::vector<EventListener*> EventDispatcher::collectListeners(EventListener::Kind kind, const std::string* eventName)
{
    std::vector<EventListener*> ordered;
    for (EventListener* listener : _fixedListeners)
        if (listener->_fixedPriority < 0 && listensTo(listener, kind, eventName))
            ordered.push_back(listener);
    if (!_nodeListeners.empty())
        if (_scene)
            collectTopmostFirst(_scene, kind, eventName, ordered);
    for (EventListener* listener : _fixedListeners)
        if (listener->_fixedPriority > 0 && listensTo(listener, kind, eventName))
            ordered.push_back(listener);
    return ordered;
}

// The drawing order reversed: children from z 0 up (last drawn first), the node, then children below z 0.
void EventDispatcher::collectTopmostFirst(Node* node, EventListener::Kind kind, const std::string* eventName,
                                          std::vector<EventListener*>& out)
{
    const std::vector<Node*>& children = node->getSortedChildren();
    // The search needs children in ascending z order. With z values {-1, 0, 0, 2} it stops at
    // index 1, so the visits go 2, the later 0, the earlier 0, the node itself, then -1.
    auto firstNotBelow = std::partition_point(children.begin(), children.end(),
                                              [](const Node* child) { return child->getLocalZOrder() < 0; });
    for (auto it = children.end(); it != firstNotBelow;)
        collectTopmostFirst(*--it, kind, eventName, out);
    // Listeners on the same node are asked in the order they were added.
    if (auto found = _nodeListeners.find(node); found != _nodeListeners.end())
        for (EventListener* listener : found->second)
            if (listensTo(listener, kind, eventName))
                out.push_back(listener);
    for (auto it = firstNotBelow; it != children.begin();)
        collectTopmostFirst(*--it, kind, eventName, out);
}

// --- dispatch -------------------------------------------------------------------------------

template <class Deliver>
void EventDispatcher::dispatchToListeners(Event& event, EventListener::Kind kind, const std::string* eventName,
                                          Deliver deliver)
{
    // Opened before collecting, so each pointer in the snapshot stays valid even if a callback
    // removes its listener.
    DeferScope scope(*this);
    for (EventListener* listener : collectListeners(kind, eventName)) {
        // Asked just before each call, not while collecting, since an earlier callback may have
        // changed the listener's state.
        if (!listener->isReceiving())
            continue;
        event._currentTarget = listener->_node;
        deliver(listener);
        if (event.isStopped())
            break;
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    if (!_enabled)
        return;
    EventKeyboard event(code, pressed);
    dispatchToListeners(event, EventListener::Kind::Keyboard, nullptr, [&](EventListener* listener) {
        // The cast relies on collectListeners having matched the kind.
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener);
        // A copy: the callback may replace itself.
        auto callback = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (callback)
            callback(code, &event);
    });
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // Custom events are dropped as well while the dispatcher is off; nothing is queued for later.
    if (!_enabled)
        return;
    EventCustom event(eventName, userData);
    dispatchToListeners(event, EventListener::Kind::Custom, &event.getEventName(), [&](EventListener* listener) {
        auto callback = static_cast<EventListenerCustom*>(listener)->onEvent;
        if (callback)
            callback(&event);
    });
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& worldPoint)
{
    if (!_enabled)
        return;
    if (phase == TouchPhase::Began) {
        beginTouch(touchId, worldPoint);
        return;
    }
    // The shared pointer keeps the touch alive through continueTouch even if a callback empties
    // _activeTouches. An unknown id, such as that of a touch nobody claimed, is ignored.
    if (std::shared_ptr<ActiveTouch> active = findActiveTouch(touchId)) {
        active->touch->moveTo(worldPoint);
        continueTouch(*active, phase);
    }
}

void EventDispatcher::beginTouch(int touchId, const Vec2& worldPoint)
{
    // The host lost the end of the previous touch with this id: close it before the new one starts.
    if (std::shared_ptr<ActiveTouch> stale = findActiveTouch(touchId))
        continueTouch(*stale, TouchPhase::Cancelled);

    auto active = std::make_shared<ActiveTouch>();
    active->touch = RefPtr<Touch>::adopt(new Touch(touchId, worldPoint));
    Touch* touch = active->touch.get();
    // Listed before any callback runs, so if one switches the dispatcher off, this touch is among
    // those cancelled when the outermost scope closes, with its claimers already recorded.
    _activeTouches.push_back(active);

    EventTouch event(TouchPhase::Began, touch);
    DeferScope scope(*this);
    for (EventListener* listener : collectListeners(EventListener::Kind::TouchOneByOne, nullptr)) {
        if (!listener->isReceiving())
            continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        // A copy: the callback may replace itself.
        auto began = touchListener->onTouchBegan;
        if (!began)
            continue;
        event._currentTarget = listener->_node;
        // A listener that removed itself during the call gets no claim, even if it returned true.
        if (began(touch, &event) && listener->_dispatcher == this) {
            active->claimers.emplace_back(touchListener);
            // A watching listener follows the touch as a claimer but leaves the touch itself
            // unmarked.
            if (!touchListener->isWatching())
                touch->_claimed = true;
            // Swallowing takes effect only with a claim; a swallowing listener that returns false
            // lets the touch pass on to the next.
            if (touchListener->isSwallowTouches())
                break;
        }
        if (event.isStopped())
            break;
    }
    if (active->claimers.empty())
        forgetActiveTouch(active.get());
}

// Delivers Moved, Ended or Cancelled to the claimers in claim order. The caller must keep the
// touch alive, because it may leave _activeTouches during the callbacks.
void EventDispatcher::continueTouch(ActiveTouch& active, TouchPhase phase)
{
    Touch* touch = active.touch.get();
    EventTouch event(phase, touch);
    DeferScope scope(*this);
    for (size_t i = 0; i < active.claimers.size(); ++i) {
        EventListenerTouchOneByOne* claimer = active.claimers[i].get();
        if (!claimer->isReceiving())
            continue;
        auto callback = phase == TouchPhase::Moved   ? claimer->onTouchMoved
                        : phase == TouchPhase::Ended ? claimer->onTouchEnded
                                                     : claimer->onTouchCancelled;
        event._currentTarget = claimer->_node;
        if (callback)
            callback(touch, &event);
        // Read after the call: a claimer that starts swallowing now keeps this phase from those below.
        if (event.isStopped() || claimer->isSwallowTouches())
            break;
    }
    if (phase != TouchPhase::Moved)
        forgetActiveTouch(&active);
}

std::shared_ptr<EventDispatcher::ActiveTouch> EventDispatcher::findActiveTouch(int touchId) const
{
    for (const std::shared_ptr<ActiveTouch>& active : _activeTouches)
        if (active->touch->getId() == touchId)
            return active;
    return nullptr;
}

// Matches by address, not by id: an Ended callback may already have begun a new touch with the
// same id, and that one must stay.
void EventDispatcher::forgetActiveTouch(const ActiveTouch* active)
{
    std::erase_if(_activeTouches,
                  [active](const std::shared_ptr<ActiveTouch>& entry) { return entry.get() == active; });
}

void EventDispatcher::cancelActiveTouches()
{
    // The list is emptied before the callbacks run, so the loop walks a private copy that nested
    // calls cannot change. continueTouch does not check _enabled, so the cancellations arrive
    // although the dispatcher is off.
    std::vector<std::shared_ptr<ActiveTouch>> cut = std::exchange(_activeTouches, {});
    for (const std::shared_ptr<ActiveTouch>& active : cut)
        continueTouch(*active, TouchPhase::Cancelled);
}

} // namespace engine
