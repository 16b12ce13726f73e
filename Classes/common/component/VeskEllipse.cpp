/*
 * Divides the offset from the centre by each half-axis, which turns the ellipse into the unit
 * circle; the inherited outline stays empty.
 */
#include "Classes/common/component/VeskEllipse.h"

VeskEllipse* VeskEllipse::create(const engine::Vec2& centre, float a, float b)
{
    return engine::createConfigured<VeskEllipse>([&](VeskEllipse& area) {
        area._centre = centre;
        area._a = a;
        area._b = b;
    });
}

bool VeskEllipse::containsPoint(const engine::Vec2& point) const
{
    const engine::Vec2 d = point - _centre;
    return d.x * d.x / (_a * _a) + d.y * d.y / (_b * _b) <= 1.0f;
}
