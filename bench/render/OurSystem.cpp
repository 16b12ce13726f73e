/*
 * Draws the benchmark's scenes with the engine's own renderer on an off-screen surface. Opening
 * makes the context, the renderer, the textures and the two frame-sized sprites, and must succeed
 * before anything is drawn. Each draw call then passes one node tree through the same begin, visit
 * and end. The director owns the renderer, while this class keeps a bare pointer to it and gives
 * it up last.
 */
#include "bench/render/OurSystem.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

namespace bench {

namespace {

engine::Sprite* frameSizedSprite(engine::Texture2D* texture, uint8_t opacity)
{
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // The 32-pixel picture is stretched by 33.75 across and 60 up to cover 1080x1920.
    sprite->setScale(float(kFrameWidth) / kSpriteSize, float(kFrameHeight) / kSpriteSize);
    sprite->setPosition(kFrameWidth * 0.5f, kFrameHeight * 0.5f);
    sprite->setOpacity(opacity);
    return sprite;
}

} // namespace

OurSystem::OurSystem() = default;

OurSystem::~OurSystem()
{
    // Nodes and textures go first, and the pool is drained of its last references, while the
    // renderer still exists.
    _sprites.clear();
    _root = nullptr;
    _frameQuad = nullptr;
    _opaqueFrameQuad = nullptr;
    _ball = nullptr;
    engine::AutoreleasePool::instance().drain();
    // Null when opening failed before the director was given a renderer; the director's is then
    // left alone.
    if (_renderer)
        engine::Director::getInstance()->setRenderer(nullptr);
}

bool OurSystem::open(std::string& why)
{
    engine::Size frame(kFrameWidth, kFrameHeight);
    _surface = engine::OffscreenSurface::create(frame);
    // The context has to be current before the renderer and the textures are made, since both need
    // GL.
    if (!_surface || !_surface->makeCurrent()) {
        why = "no EGL surfaceless context";
        return false;
    }
    std::unique_ptr<engine::GLRenderer> renderer = engine::GLRenderer::create(frame);
    if (!renderer) {
        why = "the GL renderer could not be made";
        return false;
    }
    // The peers draw every frame whole; so does ours here, though a frame that changes nothing would
    // draw nothing in the game.
    renderer->setDrawOnlyChanges(false);
    // Render textures (the busy frame) draw through the director's renderer.
    _renderer = renderer.get();
    // The director takes ownership here. The bare pointer is taken before the move, which empties
    // the unique_ptr, and holds until the director's renderer is replaced.
    engine::Director::getInstance()->setRenderer(std::move(renderer));
    engine::Image* image = engine::Image::create();
    image->initWithRGBA(kSpriteSize, kSpriteSize, ballPixels());
    _ball = engine::Texture2D::createWithImage(image);
    _root = engine::Node::create();

    engine::Image* opaqueImage = engine::Image::create();
    opaqueImage->initWithRGBA(kSpriteSize, kSpriteSize, opaquePixels());
    _frameQuad = frameSizedSprite(_ball.get(), 200);
    // No member keeps this texture; it lives through its sprite.
    _opaqueFrameQuad = frameSizedSprite(engine::Texture2D::createWithImage(opaqueImage), 255);
    return true;
}

std::string OurSystem::describe() const
{
    // Needs the current context, so call it only after a successful open: without one glGetString
    // returns null.
    return std::string("Velluto GLRenderer, ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

void OurSystem::drawTree(engine::Node* root)
{
    // The clear colour comes to about 26, 26, 51 in bytes. Red and green must stay at or below the
    // 60 that showsDrawing tests, or an empty frame would pass as drawn.
    _renderer->beginFrame(engine::Color4F(0.1f, 0.1f, 0.2f, 1), engine::AffineTransform::identity());
    root->visit(*_renderer, engine::AffineTransform::identity());
    _renderer->endFrame();
}

void OurSystem::drawBunnies(const std::vector<Bunny>& bunnies)
{
    // Sprites are rebuilt only when the count changes. Tint and opacity are set only here, so a
    // list of the same length is drawn with the earlier colours.
    if (_sprites.size() != bunnies.size()) {
        _root->removeAllChildren();
        _sprites.clear();
        for (const Bunny& b : bunnies) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(_ball.get());
            sprite->setColor({b.r, b.g, b.b});
            sprite->setOpacity(b.a);
            _root->addChild(sprite);
            _sprites.push_back(sprite);
        }
        // Drops the pool's references to the new sprites; the root keeps them alive, and the next
        // rebuild can then free them.
        engine::AutoreleasePool::instance().drain();
    }
    for (size_t i = 0; i < _sprites.size(); ++i) {
        _sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
        _sprites[i]->setRotation(bunnies[i].angle);
    }
    drawTree(_root.get());
}

void OurSystem::drawFrameQuad(bool opaque)
{
    drawTree(opaque ? _opaqueFrameQuad.get() : _frameQuad.get());
}

void OurSystem::finish()
{
    glFinish();
}

std::vector<uint8_t> OurSystem::readFrame()
{
    engine::Image* image = _renderer->readFrame();
    // Copied before the drain, which may free the image and its pixels.
    std::vector<uint8_t> pixels(image->data(), image->data() + image->dataSize());
    engine::AutoreleasePool::instance().drain();
    return pixels;
}

} // namespace bench
