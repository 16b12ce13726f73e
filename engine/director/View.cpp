#include "engine/director/View.h"

#include <algorithm>

namespace engine {

View* View::create(const std::string& name, const Size& frameSize)
{
    return createAutoreleased<View>(name, frameSize);
}

bool View::init(const std::string& name, const Size& frameSize)
{
    if (frameSize.width <= 0 || frameSize.height <= 0)
        return false;
    _name = name;
    _frameSize = frameSize;
    _designSize = frameSize;
    updateScale();
    return true;
}

void View::setFrameSize(const Size& frameSize)
{
    if (frameSize.width <= 0 || frameSize.height <= 0)
        return;
    _frameSize = frameSize;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0)
        return;
    _designSize = {width, height};
    _policy = policy;
    updateScale();
}

void View::updateScale()
{
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    if (_policy == ResolutionPolicy::NoBorder)
        _scaleX = _scaleY = std::max(_scaleX, _scaleY);
    else if (_policy == ResolutionPolicy::ShowAll)
        _scaleX = _scaleY = std::min(_scaleX, _scaleY);
}

// The frame seen in world points. No-border crops it to a part of the design area (origin at or
// above 0); show-all shows more than the design area around it (origin at or below 0), since the
// whole frame is drawn; exact-fit shows the design area alone.
Size View::getVisibleSize() const
{
    if (_policy == ResolutionPolicy::ExactFit)
        return _designSize;
    // From the sizes, not the rounded scale: the axis that sets the scale shows exactly its design
    // length, and the other one exactly the frame's share of it.
    const double frameWidth = _frameSize.width;
    const double frameHeight = _frameSize.height;
    const bool widthSetsScale =
        (frameWidth * _designSize.height >= frameHeight * _designSize.width) == (_policy == ResolutionPolicy::NoBorder);
    if (widthSetsScale)
        return {_designSize.width, float(frameHeight * _designSize.width / frameWidth)};
    return {float(frameWidth * _designSize.height / frameHeight), _designSize.height};
}

Vec2 View::getVisibleOrigin() const
{
    Size visible = getVisibleSize();
    return {(_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2};
}

AffineTransform View::getDesignToFrameTransform() const
{
    // The scaled design area sits centred in the frame.
    float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2;
    float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2;
    return {_scaleX, 0, 0, _scaleY, offsetX, offsetY};
}

Vec2 View::convertFramePixelToWorld(const Vec2& pixel) const
{
    Vec2 bottomUp{pixel.x, _frameSize.height - pixel.y};
    return getDesignToFrameTransform().inverse().apply(bottomUp);
}

} // namespace engine
