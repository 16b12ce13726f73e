/*
 * Bends a grid of vertices round a cylinder that rolls across the page. The constructor lays out
 * the flat grid, and each update recomputes positions, light and both triangle lists from it, so
 * progress may jump or run backwards. Points short of the curl line stay put, those just past it
 * wrap round the cylinder, and those beyond half a turn lie folded back, face down.
 */
#include "engine/director/PageCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Twice the area of the triangle; the sign tells which way its corners run.
float signedArea(Vec2 a, Vec2 b, Vec2 c)
{
    return (b - a).cross(c - a);
}

} // namespace

PageCurl::PageCurl(const Size& page, int columns, int rows)
    : _page(page), _columns(std::max(1, columns)), _rows(std::max(1, rows)),
      // Toward the bottom-right corner, which lifts first.
      _direction(Vec2{1.0f, -0.3f}.normalized()), _radius(std::max(1.0f, page.width * 0.12f))
{
    for (int row = 0; row <= _rows; ++row) {
        for (int column = 0; column <= _columns; ++column) {
            Vec2 uv{float(column) / float(_columns), float(row) / float(_rows)};
            _texCoords.push_back(uv);
            _flat.push_back({uv.x * page.width, uv.y * page.height});
        }
    }
    _positions = _flat;
    _light.assign(_flat.size(), 1.0f);
}

void PageCurl::update(float progress)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Ease in and out, so the page lifts gently and settles gently.
    const float eased = progress * progress * (3.0f - 2.0f * progress);
    // Zero is a true starting value for both, because the corner at the origin projects to 0.
    float nearest = 0.0f, farthest = 0.0f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{_page.width, 0}, Vec2{0, _page.height}, Vec2{_page.width, _page.height}}) {
        nearest = std::min(nearest, corner.dot(_direction));
        farthest = std::max(farthest, corner.dot(_direction));
    }
    // From the far corner until every point has rolled past half the cylinder and lies beyond the page.
    const float halfTurn = kPi * _radius;
    // For a 100 x 100 page, nearest is about -28.7, farthest 95.8 and halfTurn 37.7, so the line
    // runs from 95.8 to -66.4. There even the nearest corner is half a turn past it.
    _line = farthest - eased * (farthest - nearest + halfTurn);

    for (size_t i = 0; i < _flat.size(); ++i) {
        const Vec2 p = _flat[i];
        const float beyond = p.dot(_direction) - _line;
        if (beyond <= 0.0f) {
            _positions[i] = p;
            _light[i] = 1.0f;
            continue;
        }
        const Vec2 onLine = p - _direction * beyond;
        if (beyond < halfTurn) {
            // The distance past the line is wound on as arc length. Seen from above, the point
            // moves out by at most one radius, at a quarter turn where light is 0.7, and is back
            // on the line at half a turn, where the next branch takes over without a jump.
            const float angle = beyond / _radius;
            _positions[i] = onLine + _direction * (_radius * std::sin(angle));
            _light[i] = 0.7f + 0.3f * std::fabs(std::cos(angle));
        } else {
            _positions[i] = onLine - _direction * (beyond - halfTurn);
            _light[i] = 1.0f;
        }
    }

    _front.clear();
    _back.clear();
    const int stride = _columns + 1;
    auto addTriangle = [&](int a, int b, int c) {
        // A triangle whose corners now run the other way than on the flat page shows its back. One
        // seen edge-on has no area and counts as front.
        bool flipped = signedArea(_positions[size_t(a)], _positions[size_t(b)], _positions[size_t(c)]) *
                           signedArea(_flat[size_t(a)], _flat[size_t(b)], _flat[size_t(c)]) <
                       0.0f;
        auto& list = flipped ? _back : _front;
        // Indices are 16 bits wide, so the grid may have at most 65536 vertices; the default has
        // 33 * 49 = 1617.
        list.insert(list.end(), {uint16_t(a), uint16_t(b), uint16_t(c)});
    };
    for (int row = 0; row < _rows; ++row) {
        for (int column = 0; column < _columns; ++column) {
            int bottomLeft = row * stride + column;
            int bottomRight = bottomLeft + 1;
            int topLeft = bottomLeft + stride;
            int topRight = topLeft + 1;
            addTriangle(bottomLeft, bottomRight, topRight);
            addTriangle(bottomLeft, topRight, topLeft);
        }
    }
}

} // namespace engine
