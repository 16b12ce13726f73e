#pragma once

#include "Classes/common/component/TargetDragComponent.h"

#include <cstdint>

enum class ListViewMoveComponentType : int32_t {
    // Follows the finger; a drop on a target reports its index, a miss springs back.
    MOVE_TO_TARGET = 0,
    // Jumps under the finger only where it stays inside a target.
    MOVE_IN_LIMIT = 1,
    // Jumps under the finger and reports the target under its check point; a miss springs back.
    MOVE_IN_RECT = 2,
    // Follows the finger anywhere.
    MOVE_FREE = 3,
};

// Pulls a cell out of a horizontally scrolling list and drops it on a target. Until the screen grants
// the move, and while the cell is still at its row height for sideways movements, the touch only
// scrolls the list below (the screens turn swallowing off for their cells).
class ListViewMoveComponent : public TargetDragComponent {
    DYN_DECLARE_CLASS(ListViewMoveComponent)

public:
    static constexpr int backActionTag = 999;

    virtual ListViewMoveComponentType getMoveType() const { return _moveType; }
    virtual void setMoveType(ListViewMoveComponentType moveType) { _moveType = moveType; }
    // The spring back ends with a cancel and enables the component again.
    void backToStart() override;

    // Movements are ignored until the move is granted; nothing here takes it back.
    void setIsMove(bool isMove) { _isMove = isMove; }
    bool getIsMove() const { return _isMove; }

    bool touchBeganLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchMoveLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchEndLis(engine::Touch* touch, engine::EventTouch* event) override;
    void touchCanceLis(engine::Touch* touch, engine::EventTouch* event) override;

private:
    // A sideways movement of a cell still at its row height only scrolls the list.
    bool isHeldByTheRow(const engine::Vec2& movement) const;
    void returnEnd();

    ListViewMoveComponentType _moveType = ListViewMoveComponentType::MOVE_FREE;
    bool _isMove = false;
    // The pick-up sound has played for the current touch.
    bool _pickedUp = false;
};
