#pragma once

#include "Classes/common/component/VeskPolygon.h"

// A rectangle as a four-point outline: it contains x <= px < x + w, y <= py < y + h.
class VeskRect : public VeskPolygon {
public:
    [[nodiscard]] static VeskRect* create(const engine::Rect& rect);
    virtual void initData(const engine::Rect& rect);
    // The rectangle's four corners, counter-clockwise from its origin.
    static std::vector<engine::Vec2> outlineOf(const engine::Rect& rect);

    engine::Vec2 getMidPos() const;
    const engine::Vec2& getOrigin() const { return _origin; }
    const engine::Size& getSize() const { return _size; }

private:
    engine::Vec2 _origin;
    engine::Size _size;
};
