#pragma once

#include "Classes/common/component/VeskComponent.h"
#include "engine/base/Geometry.h"

namespace engine {
class EventTouch;
class Node;
class Touch;
} // namespace engine

// Base of the touch-driven components: owns a one-by-one touch listener bound to the stage node, so
// touches reach it in the owner's drawing order, topmost first.
class TouchComponent : public VeskComponent {
    DYN_DECLARE_CLASS(TouchComponent)

public:
    // Does the touch belong to this component? The base takes every touch.
    virtual bool isCotain(engine::Touch* touch);
    // True claims the touch; moved, ended and cancelled then follow.
    virtual bool touchBeganLis(engine::Touch* touch, engine::EventTouch* event);
    virtual void touchMoveLis(engine::Touch* touch, engine::EventTouch* event);
    virtual void touchEndLis(engine::Touch* touch, engine::EventTouch* event);
    virtual void touchCanceLis(engine::Touch* touch, engine::EventTouch* event);

    engine::EventListener* createLis() override;

    // A swallowed touch is not offered to the listeners below; may change at any time, also mid-touch.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    // The world point lies in the node's content rectangle, edges included, with the node's and its
    // ancestors' rotation and scale taken into account.
    static bool isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint);

protected:
    // A finger movement longer than this counts as moving; shorter ones arm the rest check.
    static constexpr float kMovingDistance = 4.0f;

    // The rest check: armed by a small movement (an armed one is not restarted), disarmed by a large one.
    void followRestCheck(bool moving, engine::Scheduler::Callback check);
    void stopRestCheck();

private:
    bool _swallowTouches = true;
};
