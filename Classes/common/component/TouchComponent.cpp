/*
 * Connects an engine touch listener to virtual handlers that derived components override.
 * createLis builds the listener and registers it at the stage node; each engine callback then
 * passes through a small lambda to the matching handler, and the answer of touchBeganLis decides
 * whether the rest of that touch arrives. A keyed one-shot timer, shared by the two rest check
 * methods, lets derived classes notice a finger that has stopped moving.
 */
#include "Classes/common/component/TouchComponent.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(TouchComponent)

namespace {

const char* const kRestCheckKey = "checkTouchMove";
constexpr float kRestSeconds = 0.4f;

} // namespace

bool TouchComponent::isCotain(engine::Touch* /*touch*/)
{
    return true;
}

bool TouchComponent::touchBeganLis(engine::Touch* touch, engine::EventTouch* /*event*/)
{
    return isCotain(touch);
}

void TouchComponent::touchMoveLis(engine::Touch*, engine::EventTouch*) {}

void TouchComponent::touchEndLis(engine::Touch*, engine::EventTouch*) {}

void TouchComponent::touchCanceLis(engine::Touch*, engine::EventTouch*) {}

engine::EventListener* TouchComponent::createLis()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(_swallowTouches);
    // A handler's callbacks may detach this component: each handler holds it until it returns.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::EventTouch* event) {
        const engine::RefPtr<TouchComponent> self(this);
        return touchBeganLis(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::EventTouch* event) {
        const engine::RefPtr<TouchComponent> self(this);
        touchMoveLis(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::EventTouch* event) {
        const engine::RefPtr<TouchComponent> self(this);
        touchEndLis(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::EventTouch* event) {
        const engine::RefPtr<TouchComponent> self(this);
        touchCanceLis(touch, event);
    };
    // The stage node must exist by now, so init has to run before the component is attached.
    getDispatcher()->addEventListenerWithSceneGraphPriority(listener, getStageNode());
    return listener;
}

void TouchComponent::setSwallowTouches(bool swallow)
{
    // The field keeps the choice for a listener made later; the cast yields null while there is
    // none.
    _swallowTouches = swallow;
    if (auto* listener = dynamic_cast<engine::EventListenerTouchOneByOne*>(getListener()))
        listener->setSwallowTouches(swallow);
}

bool TouchComponent::isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint)
{
    if (!node)
        return false;
    const engine::Size& size = node->getContentSize();
    // Undoing the node's transform on the point lets a plain upright rectangle at (0, 0) serve for
    // a rotated or scaled node.
    return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(worldPoint));
}

void TouchComponent::followRestCheck(bool moving, engine::Scheduler::Callback check)
{
    // Small movements at 0 s and 0.3 s lead to one check at about 0.4 s, not 0.7 s; a large one in
    // between removes it.
    if (moving)
        stopRestCheck();
    else if (!isSchedule(kRestCheckKey))
        scheduleOnce(std::move(check), kRestCheckKey, kRestSeconds);
}

void TouchComponent::stopRestCheck()
{
    unSchedule(kRestCheckKey);
}
