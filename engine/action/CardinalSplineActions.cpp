/*
 * Moves a node along a smooth curve. The points become a path of offsets beginning with (0, 0),
 * from which offsetAt() picks a segment and evaluates it. CardinalSplineTo learns its start only
 * in prepare(), which therefore has to run before offsetAt().
 */
#include "engine/action/CardinalSplineActions.h"

#include <algorithm>

namespace engine {

Vec2 cardinalSplinePoint(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float tension, float s)
{
    // Hermite form with tangents (p2 - p0) * k and (p3 - p1) * k.
    float k = (1.0f - tension) / 2.0f;
    float s2 = s * s;
    float s3 = s2 * s;
    // The four weights add up to 1. At s = 0 only b1 is left and at s = 1 only b2, so the curve
    // meets p1 and p2.
    float b0 = k * (-s3 + 2.0f * s2 - s);
    float b1 = k * (-s3 + s2) + (2.0f * s3 - 3.0f * s2 + 1.0f);
    float b2 = k * (s3 - 2.0f * s2 + s) + (-2.0f * s3 + 3.0f * s2);
    float b3 = k * (s3 - s2);
    return p0 * b0 + p1 * b1 + p2 * b2 + p3 * b3;
}

CardinalSplineBy* CardinalSplineBy::create(float duration, const std::vector<Vec2>& points, float tension)
{
    return createAutoreleased<CardinalSplineBy>(duration, points, tension);
}

bool CardinalSplineBy::init(float duration, const std::vector<Vec2>& points, float tension)
{
    _points = points;
    _tension = tension;
    setPath(points);
    return initWithDuration(duration);
}

void CardinalSplineBy::setPath(const std::vector<Vec2>& offsets)
{
    // While the path holds only its start, offsets within 1e-4 of it are skipped, as they would
    // take a share of the time for a segment of no length. Later returns to the start are kept.
    _path.assign(1, Vec2{});
    for (const Vec2& offset : offsets)
        if (_path.size() > 1 || !offset.fuzzyEquals(Vec2{}, 1e-4f))
            _path.push_back(offset);
}

Vec2 CardinalSplineBy::offsetAt(float t) const
{
    size_t segments = _path.size() - 1;
    if (segments == 0)
        return Vec2{};
    if (t >= 1.0f)
        return _path.back();
    // Overshooting easings run on along the first or last segment.
    float scaled = t * float(segments);
    // With 4 segments, t = 0.6 scales to 2.4, which is segment 2 at s = 0.4. A negative t stays on
    // segment 0 and is kept away from the cast to an unsigned type.
    size_t segment = t <= 0.0f ? 0 : std::min(segments - 1, size_t(scaled));
    float s = scaled - float(segment);
    auto at = [&](size_t i) { return _path[std::min(i, segments)]; };
    return cardinalSplinePoint(at(segment == 0 ? 0 : segment - 1), at(segment), at(segment + 1), at(segment + 2),
                               _tension, s);
}

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension)
{
    return createAutoreleased<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension)
{
    _points = points;
    _tension = tension;
    if (!points.empty())
        makeAbsolute(points.back());
    return initWithDuration(duration);
}

void CardinalSplineTo::prepare(const Vec2& start)
{
    // _points keeps the positions themselves, so clone() and a restart from another place can
    // measure them anew.
    std::vector<Vec2> offsets;
    offsets.reserve(_points.size());
    for (const Vec2& point : _points)
        offsets.push_back(point - start);
    setPath(offsets);
}

} // namespace engine
