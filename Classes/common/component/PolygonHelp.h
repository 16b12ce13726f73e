#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

// Tests and conversions on outlines given as point lists.
class PolygonHelp {
public:
    // Even-odd crossing test; an empty outline holds nothing. A rectangle's outline holds its left and
    // bottom edges but not its right and top ones.
    static bool isPointInPolygon(const engine::Vec2& point, const std::vector<engine::Vec2>& points);
    // Every point of `inner` lies in `outer`; an empty `inner` does.
    static bool isPolygonInPolygon(const std::vector<engine::Vec2>& inner, const std::vector<engine::Vec2>& outer);
    // Points given around the node's centre, as points of the node's space; no node gives none.
    static std::vector<engine::Vec2> convertoNodePoints(const engine::Node* node,
                                                        const std::vector<engine::Vec2>& points);
    // Points of the node's space in world space; no node gives none.
    static std::vector<engine::Vec2> convertoWordPoints(const engine::Node* node,
                                                        const std::vector<engine::Vec2>& points);
};
