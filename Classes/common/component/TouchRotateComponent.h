#pragma once

#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchNodeComponent.h"

// Turns its owner around the owner's anchor point by the angle the finger sweeps around it. Free
// mode reports every turning step; switch mode keeps the rotation within 0 ... end rotate and
// reports only reaching the end.
class TouchRotateComponent : public TouchNodeComponent {
    DYN_DECLARE_CLASS(TouchRotateComponent)

public:
    static constexpr const char* TouchRoateteEnd = ::TouchRoateteEnd;

    // Registers the component's own turning callbacks before any of the screen's.
    bool init() override;
    // A finger taking the node hears the tap sound (TouchSounds.h), before any turning sound starts.
    bool touchBeganLis(engine::Touch* touch, engine::EventTouch* event) override;

    virtual float getEndRotate() const { return _endRotate; }
    virtual void setEndRotate(float endRotate) { _endRotate = endRotate; }
    virtual bool getIsSwitch() const { return _isSwitch; }
    virtual void setIsSwitch(bool isSwitch) { _isSwitch = isSwitch; }

    // One turning step, for a "ComponentTouchMove" whose data is the finger's world location.
    void rotateTime(VeskComponent* component, OperateListner* listener);

private:
    float _endRotate = 180.0f;
    bool _isSwitch = false;
    // The finger's location at the previous movement; (0, 0) until the first movement of a touch.
    engine::Vec2 _lastPoint;
};
