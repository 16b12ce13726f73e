#pragma once

#include "Classes/common/component/TouchComponent.h"
#include "Classes/common/component/VeskPolygon.h"
#include "engine/base/RefPtr.h"

#include <optional>
#include <vector>

namespace engine {
class FiniteTimeAction;
}

// What the drag components share: the owner follows the finger, raised above its siblings, and its
// check point is tested against target areas in world coordinates. The first target in list order wins.
class TargetDragComponent : public TouchComponent {
public:
    static constexpr int kDraggedZOrder = 500;

    // Raise the owner to z-order 500 in its parent while it is dragged.
    virtual bool getBrintTop() const { return _brintTop; }
    virtual void setBrintTop(bool brintTop) { _brintTop = brintTop; }
    // The outline tested by a drag limited to its targets instead of the check point.
    virtual VeskPolygon* getCheckPolygon() const { return _checkPolygon.get(); }
    virtual void setCheckPolygon(VeskPolygon* polygon) { _checkPolygon = polygon; }
    // Fractions of the owner's content size (the centre by default).
    virtual const engine::Vec2& getCheckPoint() const { return _checkPoint; }
    virtual void setCheckPoint(const engine::Vec2& checkPoint) { _checkPoint = checkPoint; }
    // The world position of the check point if the owner stood at `position` (parent space).
    virtual engine::Vec2 getCheckPointInPoints(const engine::Vec2& position) const;
    // Springs the owner back to its start position.
    virtual void backToStart() = 0;

    // The touch begins on the owner.
    bool isCotain(engine::Touch* touch) override;

    void setTargets(const std::vector<VeskPolygon*>& targets);
    void setTarget(VeskPolygon* target);
    // An index at or past the end, or a polygon not held, is ignored.
    void removeTargets(size_t index);
    void removeTargets(VeskPolygon* target);
    void removeAllTargets();
    const std::vector<engine::RefPtr<VeskPolygon>>& getTargets() const { return _targets; }
    // The first target containing the point, or -1.
    int getTargetIndex(const engine::Vec2& worldPoint) const;
    // The check point lies in a target where the owner stands.
    bool checkInlimit() const;

    // Where a missed drop returns to: recorded at the first movement, kept for later drags.
    void setOrnagnalPos(const engine::Vec2& position) { _startPosition = position; }
    engine::Vec2 getOrnagnalPos() const { return _startPosition.value_or(engine::Vec2{}); }
    // The z-order the owner had before it was raised, or 0.
    int getOldZorder() const { return _savedZOrder.value_or(0); }

protected:
    // The spring back's duration.
    static constexpr float kReturnSeconds = 0.2f;

    TargetDragComponent() = default;

    // The first steps of every movement: save the z-order and raise the owner; record the start.
    void raiseAndRecordStart();
    // The owner moves by `movement` (parent space); "ComponentTouchMove" reports the touch's own movement.
    void followFinger(engine::Touch* touch, const engine::Vec2& movement);
    // The owner jumps under the finger only where it stays inside a target.
    void moveInLimit(engine::Touch* touch);
    // The owner jumps under the finger and reports the target under its check point.
    void moveInRect(engine::Touch* touch);
    // The target under the check point where the owner stands.
    int dropIndex() const { return getTargetIndex(getCheckPointInPoints(getOwner()->getPosition())); }
    bool hasStartPosition() const { return _startPosition.has_value(); }
    // Back to the saved z-order, if one is saved; it is forgotten.
    void restoreZOrder();
    // The owner keeps its raised z-order.
    void forgetZOrder() { _savedZOrder.reset(); }
    // The spring back's motion: to the start position in 0.2 s, with an elastic overshoot.
    engine::FiniteTimeAction* createReturnMove() const;
    engine::Vec2 toParentSpace(const engine::Vec2& worldPoint) const;
    // The sounds of a drag (TouchSounds.h): picked up, landed on a target.
    static void playAnswer(const char* sound);
    // Before a spring back: the boing, when the owner is away from its start and so visibly returns.
    void playSpringBack() const;

private:
    int limitIndex(engine::Touch* touch, const engine::Vec2& proposed) const;

    bool _brintTop = true;
    engine::RefPtr<VeskPolygon> _checkPolygon;
    engine::Vec2 _checkPoint{0.5f, 0.5f};
    std::optional<int> _savedZOrder;
    std::optional<engine::Vec2> _startPosition;
    std::vector<engine::RefPtr<VeskPolygon>> _targets;
};
