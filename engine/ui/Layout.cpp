/*
 * Draws a container with an optional colour quad and background picture, and can confine its
 * drawing to its content rectangle. With clipping on, visit first draws the rectangle as the
 * stencil shape, then draws the node and its children through visitInsideClip, then ends the clip.
 * Without clipping it goes straight to visitInsideClip, which subclasses can override to change
 * what is drawn in both cases.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

Layout* Layout::create()
{
    return createAutoreleased<Layout>();
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    setAnchorPoint({0.0f, 0.0f});
    return true;
}

void Layout::setBackGroundColor(Color3B start, Color3B end)
{
    // The colours have no visible effect while the colour type is None, and the end colour is used
    // by Gradient alone.
    _color = start;
    _endColor = end;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type)
{
    if (_backGroundImage) {
        removeRenderer(_backGroundImage.get());
        _backGroundImage.reset();
    }
    if (file.empty())
        return;
    _backGroundImage = NineSliceSprite::create();
    _backGroundImage->setSpriteFrame(loadPicture(file, type));
    addRenderer(_backGroundImage.get());
    // The new sprite missed earlier size changes, so it is fitted now rather than at the next
    // resize.
    onSizeChanged();
}

void Layout::onSizeChanged()
{
    if (_backGroundImage) {
        _backGroundImage->setContentSize(getContentSize());
        _backGroundImage->setPosition(Vec2(getContentSize()) * 0.5f);
    }
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!isVisible())
        return;
    if (!_clippingEnabled) {
        visitInsideClip(renderer, parentToWorld);
        return;
    }
    // If the clip cannot be started, the content is drawn unclipped rather than dropped, and
    // endClip is not called.
    if (!renderer.beginClipStencil(1.0f, false)) {
        visitInsideClip(renderer, parentToWorld);
        return;
    }
    // The corners are transformed one by one, so a rotated layout clips to its rotated rectangle.
    // The content visit below still takes the parent's transform, as visit expects.
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const Size& size = getContentSize();
    const Color4B opaque(255, 255, 255, 255);
    Quad area{{nodeToWorld.apply(Vec2(0, 0)), opaque, {0, 0}},
              {nodeToWorld.apply(Vec2(size.width, 0)), opaque, {1, 0}},
              {nodeToWorld.apply(Vec2(0, size.height)), opaque, {0, 1}},
              {nodeToWorld.apply(Vec2(size.width, size.height)), opaque, {1, 1}}};
    renderer.drawQuads(nullptr, &area, 1, BlendFunc::kPremultiplied);
    renderer.beginClipContent();
    visitInsideClip(renderer, parentToWorld);
    renderer.endClip();
}

void Layout::visitInsideClip(Renderer& renderer, const AffineTransform& parentToWorld)
{
    Widget::visit(renderer, parentToWorld);
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // The colour goes first so that whatever the base class draws lies over it.
    drawBackGroundColor(renderer, nodeToWorld);
    Widget::draw(renderer, nodeToWorld);
}

void Layout::drawBackGroundColor(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (_colorType == BackGroundColorType::None)
        return;
    const Color3B& shown = getDisplayedColor();
    auto tinted = [&](Color3B color) {
        // Scales by the displayed colour in int arithmetic, so the product cannot overflow a byte
        // before the division: 200 under 128 gives 25600 / 255 = 100.
        Color3B mixed{uint8_t(color.r * shown.r / 255), uint8_t(color.g * shown.g / 255),
                      uint8_t(color.b * shown.b / 255)};
        // The two opacities multiply: 128 under 128 gives 64. Premultiplied colours match the
        // blend function used below.
        return premultipliedColor(mixed, uint8_t(_colorOpacity * getDisplayedOpacity() / 255));
    };
    Color4B top = tinted(_color);
    Color4B bottom = _colorType == BackGroundColorType::Gradient ? tinted(_endColor) : top;
    const Size& size = getContentSize();
    // The corners at y = 0 are the bottom edge and take the end colour; interpolation across the
    // quad makes the gradient.
    Quad quad{{nodeToWorld.apply(Vec2(0, 0)), bottom, {0, 0}},
              {nodeToWorld.apply(Vec2(size.width, 0)), bottom, {1, 0}},
              {nodeToWorld.apply(Vec2(0, size.height)), top, {0, 1}},
              {nodeToWorld.apply(Vec2(size.width, size.height)), top, {1, 1}}};
    renderer.drawQuads(nullptr, &quad, 1, BlendFunc::kPremultiplied);
}

} // namespace engine::ui
