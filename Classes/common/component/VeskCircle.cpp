/*
 * Builds a disc from a centre and a radius and tells whether a point lies in it and how far a
 * point is from its rim.
 */
#include "Classes/common/component/VeskCircle.h"

VeskCircle* VeskCircle::create(const engine::Vec2& centre, float radius)
{
    return engine::createConfigured<VeskCircle>([&](VeskCircle& area) { area.initData(centre, radius); });
}

void VeskCircle::initData(const engine::Vec2& centre, float radius)
{
    _centre = centre;
    _radius = radius;
}

bool VeskCircle::containsPoint(const engine::Vec2& point) const
{
    // Comparing squares avoids the square root.
    return (point - _centre).lengthSquared() <= _radius * _radius;
}

float VeskCircle::distanceToPoint(const engine::Vec2& point) const
{
    return point.distance(_centre) - _radius;
}
