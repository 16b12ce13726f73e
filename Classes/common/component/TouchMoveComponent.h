#pragma once

#include "Classes/common/component/TargetDragComponent.h"

#include <cstdint>

enum class MoveComponentType : int32_t {
    // Follows the finger; a drop on a target reports its index, a miss springs back.
    MOVE_TO_TARGET = 0,
    // Jumps under the finger only where it stays inside a target.
    MOVE_IN_LIMIT = 1,
    // Jumps under the finger and reports the target under its check point, -1 included.
    MOVE_IN_RECT = 2,
    // Follows the finger anywhere.
    MOVE_FREE = 3,
};

// Drags its owner with the finger and tests the drop against its targets. A missed drop returns
// the owner to where its first drag started and reports a cancel 0.2 s after the release.
class TouchMoveComponent : public TargetDragComponent {
    DYN_DECLARE_CLASS(TouchMoveComponent)

public:
    static constexpr int backActionTag = 999;

    virtual MoveComponentType getMoveType() const { return _moveType; }
    virtual void setMoveType(MoveComponentType moveType) { _moveType = moveType; }
    // World location of the latest touch event of the drag.
    virtual const engine::Vec2& getLocationPoint() const { return _locationPoint; }
    virtual void setLocationPoint(const engine::Vec2& point) { _locationPoint = point; }
    void backToStart() override;
    // The rest check: "ComponentTouchMoveStand" unless the latest movement was large.
    virtual void checkTouchMove(float elapsed);
    // The end of the spring back: the z-order restored, the owner exactly at its start, a cancel.
    virtual void bakeToStartEnd(float elapsed);

    bool touchBeganLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchMoveLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchEndLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchCanceLis(engine::Touch* touch, engine::EventTouch* event) override;

private:
    MoveComponentType _moveType = MoveComponentType::MOVE_FREE;
    engine::Vec2 _locationPoint;
    bool _moving = false;
};
