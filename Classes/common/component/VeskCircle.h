/*
 * A circular area that overrides the point tests of its polygon base, so code holding a
 * VeskPolygon can query a disc through the same calls.
 */
#pragma once

#include "Classes/common/component/VeskPolygon.h"

// A disc, rim included.
class VeskCircle : public VeskPolygon {
public:
    [[nodiscard]] static VeskCircle* create(const engine::Vec2& centre, float radius);
    virtual void initData(const engine::Vec2& centre, float radius);

    bool containsPoint(const engine::Vec2& point) const override;
    // Negative inside the disc.
    float distanceToPoint(const engine::Vec2& point) const override;

    const engine::Vec2& getCentre() const { return _centre; }
    float getRadius() const { return _radius; }

private:
    // Until initData runs the radius is 0, and only the centre itself is contained.
    float _radius = 0.0f;
    engine::Vec2 _centre;
};
