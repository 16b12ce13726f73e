#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace engine {

// The mesh of a page that curls over a cylinder, its bottom-right corner first, and lands face
// down to its left, like a page of a book turned over. Positions are in page pixels (y up);
// texture coordinates run 0..1 over the page, v up.
class PageCurl {
public:
    PageCurl(const Size& page, int columns = 32, int rows = 48);

    // 0: the page lies flat; 1: it has turned over, clear of the page area.
    void update(float progress);

    const std::vector<Vec2>& positions() const { return _positions; }
    const std::vector<Vec2>& texCoords() const { return _texCoords; }
    // Brightness of each vertex, 1 where the page lies flat, darker where it bends.
    const std::vector<float>& light() const { return _light; }
    // Triangles showing the picture side, and those showing the back of the page (on top).
    const std::vector<uint16_t>& frontTriangles() const { return _front; }
    const std::vector<uint16_t>& backTriangles() const { return _back; }

    // Where the bend starts (points of the page beyond it along the curl direction are lifted).
    const Vec2& curlDirection() const { return _direction; }
    float curlLine() const { return _line; }
    float radius() const { return _radius; }

private:
    Size _page;
    int _columns;
    int _rows;
    Vec2 _direction;
    float _radius;
    float _line = 0.0f;
    std::vector<Vec2> _flat;
    std::vector<Vec2> _positions;
    std::vector<Vec2> _texCoords;
    std::vector<float> _light;
    std::vector<uint16_t> _front;
    std::vector<uint16_t> _back;
};

} // namespace engine
