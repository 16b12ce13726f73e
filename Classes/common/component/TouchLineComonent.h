#pragma once

#include "Classes/common/component/TouchNodeComponent.h"

// A node-touch component whose movements are reported projected onto a fixed direction, in the
// owner's parent space.
class TouchLineComonent : public TouchNodeComponent {
    DYN_DECLARE_CLASS(TouchLineComonent)

public:
    virtual const engine::Vec2& getDirection() const { return _direction; }
    // Any non-zero length; while it is (0, 0) every movement is reported as (0, 0).
    virtual void setDirection(const engine::Vec2& direction) { _direction = direction; }

    void touchMoveLis(engine::Touch* touch, engine::EventTouch* event) override;

private:
    engine::Vec2 _direction;
};
