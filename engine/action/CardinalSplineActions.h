#pragma once

#include "engine/action/MoveActions.h"

#include <vector>

namespace engine {

// A point on the cardinal spline segment from p1 to p2 (p0 and p3 are its neighbours) at s in [0, 1].
// Tension 0 is the Catmull-Rom curve; 1 gives straight lines.
Vec2 cardinalSplinePoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float s);

// Moves along a smooth curve through a list of points, each segment taking an equal share of the
// time. The curve starts where the node stands when the action starts and passes through every
// point in order, ending on the last. A first point equal to the start position is not repeated.
class CardinalSplineBy : public PositionAction {
public:
    // Points are offsets from the start position.
    [[nodiscard]] static CardinalSplineBy* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineBy* clone() const override { return create(_duration, _points, _tension); }

protected:
    Vec2 offsetAt(float t) const override;
    // The path as offsets from the start, beginning with (0, 0).
    void setPath(const std::vector<Vec2>& offsets);

    std::vector<Vec2> _points;
    float _tension = 0.0f;

private:
    std::vector<Vec2> _path;
};

class CardinalSplineTo : public CardinalSplineBy {
public:
    // Points are positions in the parent's space.
    [[nodiscard]] static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineTo* clone() const override { return create(_duration, _points, _tension); }

protected:
    void prepare(const Vec2& start) override;
};

} // namespace engine
