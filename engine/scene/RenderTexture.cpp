/*
 * Pairs a renderer target with a child sprite that shows its texture. init takes a target of the
 * asked size, clears it if it has been drawn to before, and only then wraps its texture in the
 * sprite. Drawing goes through the renderer's stack of targets: begin pushes this one and end pops
 * it, so the two must be balanced, and render draws to whatever target is on top. The destructor
 * offers the target for reuse when nobody else holds it.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Sprite.h"

namespace engine {
RenderTexture* RenderTexture::create(int width, int height)
{
    return createAutoreleased<RenderTexture>(width, height);
}

// The child sprite still exists here because Node's destructor runs afterwards, so its reference
// to the texture is part of the expected count of 2, next to the target's own.
RenderTexture::~RenderTexture()
{
    // The picture goes back for the next one of its size unless someone still shows it.
    if (_target && _target->getReferenceCount() == 1 && _target->getTexture()->getReferenceCount() == 2 && _sprite &&
        _sprite->getReferenceCount() == 1)
        RenderTarget::recycle(_target.get());
}

bool RenderTexture::init(int width, int height)
{
    _target = RenderTarget::obtain(width, height);
    if (!_target)
        return false;
    // A picture used before starts transparent like a new one.
    if (_target->getTexture()->isUploaded())
        clear(0, 0, 0, 0);
    _sprite = Sprite::createWithTexture(_target->getTexture());
    if (!_sprite)
        return false;
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint({0.5f, 0.5f});
    _sprite->setAnchorPoint({0.5f, 0.5f});
    // Centres the sprite on the node's box: at 200 by 100 it sits at (100, 50).
    _sprite->setPosition(width * 0.5f, height * 0.5f);
    addChild(_sprite);
    return true;
}

void RenderTexture::begin()
{
    getServices().renderer().pushRenderTarget(_target.get());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    begin();
    getServices().renderer().clear(Color4F(r, g, b, a));
}

void RenderTexture::end()
{
    getServices().renderer().popRenderTarget();
}

void RenderTexture::render(Node* node, float scale)
{
    if (!node)
        return;
    Node* parent = node->getParent();
    // visit is handed the parent's transform, so a node without a parent starts from identity.
    // With a scale of 2, world point (10, 5) lands on pixel (20, 10).
    const AffineTransform world = parent ? parent->getNodeToWorldTransform() : AffineTransform::identity();
    node->visit(getServices().renderer(), AffineTransform::scaling(scale, scale) * world);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    // The push and pop leave any target that was already active in place underneath.
    beginWithClear(r, g, b, a);
    end();
}

Image* RenderTexture::newImage()
{
    return getServices().renderer().readPixels(_target.get());
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha)
{
    Image* image = newImage();
    // A failed read-back gives false; the image is autoreleased, so nothing is released here.
    return image && image->saveToFile(path, withAlpha);
}

} // namespace engine
