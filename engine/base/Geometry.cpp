/*
 * Bounding-box and 2D affine matrix arithmetic, with results returned as new values.
 */
#include "engine/base/Geometry.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::rotationClockwise(float degrees)
{
    // Negated because the matrix below turns counterclockwise for positive angles with y up. At 90
    // degrees it is about {0, -1, 1, 0}, which takes (0, 1) to (1, 0).
    float radians = -degreesToRadians(degrees);
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // A rotation can make any corner the outermost, so all four are transformed and the result is
    // their upright bounding box.
    Vec2 corners[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                       apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const
{
    // The product applies f first, then this: scaling by 2 times a move of 3 along x gives a tx of
    // 6.
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    float determinant = a * d - b * c;
    // A matrix that flattens an axis, such as a scale of 0, has no inverse; identity avoids the
    // division by zero.
    if (determinant == 0.0f)
        return identity();
    float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
