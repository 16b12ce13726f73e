/*
 * Tests points and outlines against an outline by counting edge crossings, and converts outlines
 * from centre-based to node points and from node to world points.
 */
#include "Classes/common/component/PolygonHelp.h"

#include "engine/scene/Node.h"

#include <algorithm>

bool PolygonHelp::isPointInPolygon(const engine::Vec2& point, const std::vector<engine::Vec2>& points)
{
    const float x = point.x;
    const float y = point.y;
    bool inside = false;
    // In the square from (0, 0) to (4, 4), the point (2, 1) lies below the top edge but not below
    // the bottom one: one flip, so inside. Each edge's x-range leaves out its right end, so a
    // corner shared by two edges in a row is not counted twice.
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2& from = points[i];
        const engine::Vec2& to = points[(i + 1) % points.size()];
        // The x-range test comes first, so a vertical edge never reaches the division.
        const bool spansX = (x < from.x && to.x <= x) || (from.x <= x && x < to.x);
        if (spansX && y < from.y + (to.y - from.y) / (to.x - from.x) * (x - from.x))
            inside = !inside;
    }
    return inside;
}

bool PolygonHelp::isPolygonInPolygon(const std::vector<engine::Vec2>& inner, const std::vector<engine::Vec2>& outer)
{
    // Only the corners are tested, which is enough when the outer outline is convex.
    return std::all_of(inner.begin(), inner.end(),
                       [&outer](const engine::Vec2& point) { return isPointInPolygon(point, outer); });
}

std::vector<engine::Vec2> PolygonHelp::convertoNodePoints(const engine::Node* node,
                                                          const std::vector<engine::Vec2>& points)
{
    std::vector<engine::Vec2> result;
    if (!node)
        return result;
    // For a 100 by 40 node the centre-based point (0, 0) becomes (50, 20).
    const engine::Vec2 halfSize = engine::Vec2(node->getContentSize()) * 0.5f;
    for (const engine::Vec2& point : points)
        result.push_back(point + halfSize);
    return result;
}

std::vector<engine::Vec2> PolygonHelp::convertoWordPoints(const engine::Node* node,
                                                          const std::vector<engine::Vec2>& points)
{
    std::vector<engine::Vec2> result;
    if (!node)
        return result;
    for (const engine::Vec2& point : points)
        result.push_back(node->convertToWorldSpace(point));
    return result;
}
