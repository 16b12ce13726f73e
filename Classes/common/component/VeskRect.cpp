/*
 * Stores a rectangle both as origin and size and as the outline that the inherited hit test reads.
 */
#include "Classes/common/component/VeskRect.h"

VeskRect* VeskRect::create(const engine::Rect& rect)
{
    return engine::createConfigured<VeskRect>([&rect](VeskRect& area) { area.initData(rect); });
}

void VeskRect::initData(const engine::Rect& rect)
{
    _origin = rect.origin;
    _size = rect.size;
    _points = outlineOf(rect);
}

std::vector<engine::Vec2> VeskRect::outlineOf(const engine::Rect& rect)
{
    const float x = rect.getMinX();
    const float y = rect.getMinY();
    return {{x, y}, {rect.getMaxX(), y}, {rect.getMaxX(), rect.getMaxY()}, {x, rect.getMaxY()}};
}

engine::Vec2 VeskRect::getMidPos() const
{
    // Origin (10, 20) with size 100 by 40 gives (60, 40).
    return _origin + engine::Vec2(_size) * 0.5f;
}
