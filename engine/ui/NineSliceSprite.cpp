/*
 * Draws a picture frame as up to nine textured quads that fill a given size. The node's draw
 * passes its frame, tint and insets to the static drawSlices, which needs no node and so also
 * serves the scroll view's bars. There the cuts are worked out twice, in picture pixels and in
 * drawn units, and the two grids are joined cell by cell into quads that go to the renderer in one
 * call.
 */
#include "engine/ui/NineSliceSprite.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine::ui {
namespace {

// The high edges are clamped against the low ones, so the result stays inside the picture and has
// no negative side: insets from 10 to 60 on a picture 40 wide give a middle from 10 to 40 and no
// high cap.
Rect middlePart(const Rect& capInsets, const Size& picture)
{
    if (capInsets.size.width <= 0.0f || capInsets.size.height <= 0.0f)
        return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
    float minX = std::clamp(capInsets.getMinX(), 0.0f, picture.width);
    float minY = std::clamp(capInsets.getMinY(), 0.0f, picture.height);
    float maxX = std::clamp(capInsets.getMaxX(), minX, picture.width);
    float maxY = std::clamp(capInsets.getMaxY(), minY, picture.height);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Where the two cuts of one axis land in the drawn size: the caps keep their length unless together
// they are longer than the size, then they share it in proportion.
void destinationCuts(float lowCap, float highCap, float length, float cuts[4])
{
    // Caps of 10 and 30 in a length of 20 shrink by 0.5 to 5 and 15; both inner cuts then fall at
    // 5 and the middle gets no length.
    if (lowCap + highCap > length && lowCap + highCap > 0.0f) {
        float shrink = length / (lowCap + highCap);
        lowCap *= shrink;
        highCap *= shrink;
    }
    cuts[0] = 0.0f;
    cuts[1] = lowCap;
    cuts[2] = length - highCap;
    cuts[3] = length;
}

} // namespace

NineSliceSprite* NineSliceSprite::create()
{
    return createAutoreleased<NineSliceSprite>();
}

bool NineSliceSprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame)
{
    _frame = frame;
}

Size NineSliceSprite::getPictureSize() const
{
    return _frame ? _frame->getRect().size : Size();
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_frame || !_frame->getTexture())
        return;
    Color4B color = premultipliedColor(_displayedColor, _displayedOpacity);
    const Rect& rect = _frame->getRect();
    // Insets that cover the whole picture make it one stretched part.
    Rect insets = _scale9Enabled ? _capInsets : Rect(Vec2(), rect.size);
    drawSlices(renderer, _frame->getTexture(), rect, insets, _contentSize, nodeToWorld, color);
}

void NineSliceSprite::drawSlices(Renderer& renderer, Texture2D* texture, const Rect& textureRect, const Rect& capInsets,
                                 const Size& size, const AffineTransform& nodeToWorld, Color4B color)
{
    if (!texture || size.width <= 0.0f || size.height <= 0.0f || textureRect.size.width <= 0.0f ||
        textureRect.size.height <= 0.0f)
        return;
    const Size& picture = textureRect.size;
    Rect middle = middlePart(capInsets, picture);

    // Source cuts in picture pixels; y runs top-down in the picture and bottom-up when drawn.
    const float sourceX[4] = {0.0f, middle.getMinX(), middle.getMaxX(), picture.width};
    const float sourceY[4] = {picture.height, middle.getMaxY(), middle.getMinY(), 0.0f};
    float drawnX[4];
    float drawnY[4];
    destinationCuts(middle.getMinX(), picture.width - middle.getMaxX(), size.width, drawnX);
    // The bottom cap comes first because drawn y grows upwards from the bottom edge, in step with
    // sourceY.
    destinationCuts(picture.height - middle.getMaxY(), middle.getMinY(), size.height, drawnY);

    float textureWidth = float(texture->getPixelsWide());
    float textureHeight = float(texture->getPixelsHigh());
    // The cuts are relative to textureRect, so its origin is added before dividing by the size of
    // the whole texture.
    auto u = [&](int i) { return (textureRect.getMinX() + sourceX[i]) / textureWidth; };
    auto v = [&](int j) { return (textureRect.getMinY() + sourceY[j]) / textureHeight; };
    auto at = [&](int i, int j) { return nodeToWorld.apply(Vec2(drawnX[i], drawnY[j])); };

    Quad quads[9];
    size_t count = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Parts without width or height are dropped. A plain sprite has caps of zero, so only
            // its middle cell is left and one quad is drawn.
            if (drawnX[i + 1] <= drawnX[i] || drawnY[j + 1] <= drawnY[j])
                continue;
            quads[count++] = Quad{{at(i, j), color, {u(i), v(j)}},
                                  {at(i + 1, j), color, {u(i + 1), v(j)}},
                                  {at(i, j + 1), color, {u(i), v(j + 1)}},
                                  {at(i + 1, j + 1), color, {u(i + 1), v(j + 1)}}};
        }
    }
    if (count > 0)
        renderer.drawQuads(texture, quads, count, BlendFunc::kPremultiplied);
}

} // namespace engine::ui
