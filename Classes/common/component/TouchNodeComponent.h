#pragma once

#include "Classes/common/component/TouchComponent.h"

// Reports touches on its owner: began, each movement (with the touch location), a rest of 0.4 s after
// a small movement, and the end over the owner, or a cancel when the finger is lifted off it.
class TouchNodeComponent : public TouchComponent {
    DYN_DECLARE_CLASS(TouchNodeComponent)

public:
    // Where the current touch began, in world points.
    virtual const engine::Vec2& getLocationPoint() const { return _locationPoint; }
    virtual void setLocationPoint(const engine::Vec2& point) { _locationPoint = point; }
    // The rest check: "ComponentTouchMoveStand" unless the latest movement was large.
    virtual void checkTouchMove(float elapsed);

    bool touchBeganLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchMoveLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchEndLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchCanceLis(engine::Touch* touch, engine::EventTouch* event) override;

protected:
    // The latest movement was longer than kMovingDistance.
    bool _moving = false;

private:
    engine::Vec2 _locationPoint;
};
