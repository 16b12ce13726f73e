/*
 * Tests points against a stored outline and leaves other shapes to override the test.
 */
#include "Classes/common/component/VeskPolygon.h"

#include "Classes/common/component/PolygonHelp.h"

VeskPolygon* VeskPolygon::create(const std::vector<engine::Vec2>& points)
{
    return engine::createConfigured<VeskPolygon>([&points](VeskPolygon& polygon) { polygon._points = points; });
}

bool VeskPolygon::containsPoint(const engine::Vec2& point) const
{
    // The empty outline is settled first, so isPointInPolygon gets at least one point.
    return _points.empty() || PolygonHelp::isPointInPolygon(point, _points);
}

float VeskPolygon::distanceToPoint(const engine::Vec2& /*point*/) const
{
    return 0.0f;
}
