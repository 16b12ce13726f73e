#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <vector>

// A hit area: a drop target or a limit of a drag, in world coordinates. The base is an outline.
class VeskPolygon : public engine::Ref {
public:
    // Under deferred release.
    [[nodiscard]] static VeskPolygon* create(const std::vector<engine::Vec2>& points);

    // An empty outline contains every point.
    virtual bool containsPoint(const engine::Vec2& point) const;
    virtual bool init() { return true; }
    virtual float distanceToPoint(const engine::Vec2& point) const;

    // The outline, in world coordinates.
    virtual std::vector<engine::Vec2> getPoints() const { return _points; }

protected:
    std::vector<engine::Vec2> _points;
};
