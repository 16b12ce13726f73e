/*
 * Draws a rectangle of a texture as one quad. The factories funnel into the init overloads, which
 * end in init(texture, rect), where the default state is set up before the texture and rectangle
 * are stored. Later changes of texture or frame go through setTextureRect, which keeps the content
 * size equal to the rectangle's size; the exception is setTexture with a pointer, which may leave
 * the rectangle alone. draw turns the pixel rectangle into texture coordinates on each call, so a
 * new texture, rectangle or flip shows at the next draw.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

namespace engine {
namespace {

Rect wholeTexture(Texture2D* texture)
{
    return Rect(Vec2(), texture->getContentSize());
}

} // namespace

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createAutoreleased<Sprite>(file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createAutoreleased<Sprite>(file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // The null test has to come first, since wholeTexture dereferences the texture.
    return texture ? createAutoreleased<Sprite>(texture, wholeTexture(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createAutoreleased<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createAutoreleased<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    // A static factory has no node to ask for services, so it uses the current ones.
    return createWithSpriteFrame(NodeServices::current().spriteFrames().getSpriteFrameByName(name));
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file)
{
    Texture2D* texture = getServices().textures().addImage(file);
    return texture && init(texture, wholeTexture(texture));
}

bool Sprite::init(const std::string& file, const Rect& rect)
{
    Texture2D* texture = getServices().textures().addImage(file);
    return texture && init(texture, rect);
}

bool Sprite::init(Texture2D* texture, const Rect& rect)
{
    // init() is virtual, so a subclass override runs here, before the texture and rectangle are
    // set.
    if (!texture || !init())
        return false;
    _texture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    return frame && init(frame->getTexture(), frame->getRect());
}

bool Sprite::setTexture(const std::string& file)
{
    Texture2D* texture = getServices().textures().addImage(file);
    // Returning before any assignment leaves the old texture and rectangle intact.
    if (!texture)
        return false;
    _texture = texture;
    setTextureRect(wholeTexture(texture));
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    // Must be read before the assignment below. A rectangle set while the sprite had no texture is
    // kept, because its size is no longer zero.
    bool hadNone = !_texture;
    _texture = texture;
    if (texture && hadNone && _rect.size == Size())
        setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    _texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    setSpriteFrame(getServices().spriteFrames().getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    return _texture ? SpriteFrame::createWithTexture(_texture.get(), _rect) : nullptr;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    // Compares texture identity and rectangle, not the frame object, so two separate frames with
    // the same contents both match.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    // An empty or negative rectangle has nothing to show and submits no quad.
    if (!_texture || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f)
        return;
    float textureWidth = float(_texture->getPixelsWide());
    float textureHeight = float(_texture->getPixelsHigh());
    // Pixels become fractions of the texture: x 32 and width 64 in a texture 256 wide give left
    // 0.125 and right 0.375.
    float left = _rect.getMinX() / textureWidth;
    float right = _rect.getMaxX() / textureWidth;
    // Texture rows run top-down, so the rectangle's top edge has the smaller coordinate.
    float top = _rect.getMinY() / textureHeight;
    float bottom = _rect.getMaxY() / textureHeight;
    // Flipping swaps the texture coordinates only; the corners stay put, so the node's position
    // and size are unaffected.
    if (_flippedX)
        std::swap(left, right);
    if (_flippedY)
        std::swap(top, bottom);

    Color4B color = premultipliedColor(_displayedColor, _displayedOpacity);
    float width = _rect.size.width;
    float height = _rect.size.height;
    // Corners go bottom-left, bottom-right, top-left, top-right. Node y points up while texture
    // rows run down, so y 0 is paired with the bottom coordinate.
    Quad quad{{nodeToWorld.apply(Vec2(0, 0)), color, {left, bottom}},
              {nodeToWorld.apply(Vec2(width, 0)), color, {right, bottom}},
              {nodeToWorld.apply(Vec2(0, height)), color, {left, top}},
              {nodeToWorld.apply(Vec2(width, height)), color, {right, top}}};
    renderer.drawQuads(_texture.get(), &quad, 1, _blend);
}

} // namespace engine
