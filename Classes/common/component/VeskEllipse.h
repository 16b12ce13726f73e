#pragma once

#include "Classes/common/component/VeskPolygon.h"

// An axis-aligned ellipse with half-axes a (along x) and b (along y), rim included.
class VeskEllipse : public VeskPolygon {
public:
    [[nodiscard]] static VeskEllipse* create(const engine::Vec2& centre, float a, float b);

    bool containsPoint(const engine::Vec2& point) const override;

    const engine::Vec2& getCentre() const { return _centre; }
    float getA() const { return _a; }
    float getB() const { return _b; }

private:
    engine::Vec2 _centre;
    float _a = 0.0f;
    float _b = 0.0f;
};
