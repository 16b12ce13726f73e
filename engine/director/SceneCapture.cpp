/*
 * Keeps a picture of a scene in a render target of the frame's size and draws it back as one quad
 * over the frame. keepFrame copies pixels the frame already holds, while capture draws the scene
 * afresh; both get their target from makeTarget and note in _shown whose picture it is. They also
 * set _director, which draw relies on, so draw does nothing until a target exists.
 */
#include "engine/director/SceneCapture.h"

#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneCapture::~SceneCapture()
{
    RenderTarget::recycle(_target.get());
}

Size SceneCapture::frameSize(const Director& director)
{
    if (View* view = director.getView())
        return view->getFrameSize();
    // Without a view the design size doubles as the pixel size, which agrees with the identity
    // mapping in frameToWorld.
    return director.getWinSize();
}

AffineTransform SceneCapture::frameToWorld(const Director& director)
{
    View* view = director.getView();
    return view ? view->getDesignToFrameTransform().inverse() : AffineTransform::identity();
}

namespace {

bool hasFrameSize(const RenderTarget& target, const Director& director)
{
    // Rounds just as makeTarget does, so a frame 640.4 pixels wide matches its 640 pixel target
    // instead of asking for a new one each time.
    const Size size = SceneCapture::frameSize(director);
    return target.width() == int(std::lround(size.width)) && target.height() == int(std::lround(size.height));
}

} // namespace

bool SceneCapture::makeTarget()
{
    // Forgotten before anything can fail, so a failed copy cannot leave the old scene's picture
    // passing for a current one.
    _shown = nullptr;
    if (_target && hasFrameSize(*_target, *_director))
        return true;
    const Size size = frameSize(*_director);
    _target = RenderTarget::obtain(int(std::lround(size.width)), int(std::lround(size.height)));
    return _target != nullptr;
}

bool SceneCapture::shows(const Scene& scene) const
{
    return _target && _shown == &scene && hasFrameSize(*_target, scene.getServices().director());
}

bool SceneCapture::keepFrame(Renderer& renderer, const Scene& scene)
{
    _director = &scene.getServices().director();
    // _shown is set only once the copy has succeeded; after a false result, shows is false for
    // this scene.
    if (!makeTarget() || !renderer.copyFrame(*_target))
        return false;
    _shown = &scene;
    return true;
}

bool SceneCapture::capture(Renderer& renderer, Scene& scene)
{
    _director = &scene.getServices().director();
    if (!makeTarget())
        return false;
    _shown = &scene;
    renderer.pushRenderTarget(_target.get());
    renderer.clear(Color4F{0, 0, 0, 1});
    // The target's pixels are frame pixels, so the scene is placed as the frame would show it.
    scene.visit(renderer, frameToWorld(*_director).inverse());
    renderer.popRenderTarget();
    return true;
}

Quad SceneCapture::frameQuad(const Director& director, const AffineTransform& parentToWorld, const Color4B& color)
{
    // Corners start as frame pixels, become world points and then go through the parent's
    // transform. With two pixels to a design point, a 1280 pixel frame gives a quad 640 points
    // wide under an identity parent.
    const AffineTransform toWorld = parentToWorld * frameToWorld(director);
    const Size size = frameSize(director);
    // A target's first row is the bottom of the picture: v = 0 at the bottom.
    return {{toWorld.apply({0, 0}), color, {0, 0}},
            {toWorld.apply({size.width, 0}), color, {1, 0}},
            {toWorld.apply({0, size.height}), color, {0, 1}},
            {toWorld.apply({size.width, size.height}), color, {1, 1}}};
}

void SceneCapture::draw(Renderer& renderer, const AffineTransform& parentToWorld, float opacity) const
{
    if (!_target)
        return;
    // The picture is blended premultiplied, so opacity scales colour and alpha alike: 0.5 gives
    // 128 in all four channels. An opacity that rounds to 0 draws nothing.
    const uint8_t a = uint8_t(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
    if (a == 0)
        return;
    const Quad quad = frameQuad(*_director, parentToWorld, Color4B{a, a, a, a});
    renderer.drawQuads(_target->getTexture(), &quad, 1, BlendFunc::kPremultiplied);
}

void SceneCapture::fillFrame(const Director& director, Renderer& renderer, const AffineTransform& parentToWorld,
                             const Color4F& color)
{
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // Multiplies by alpha for the premultiplied blend: a channel of 0.5 at alpha 0.5 becomes 64.
    // Passing 1 yields the alpha byte itself, here 128.
    auto channel = [a](float c) { return uint8_t(std::lround(std::clamp(c, 0.0f, 1.0f) * a * 255.0f)); };
    const Quad quad =
        frameQuad(director, parentToWorld, Color4B{channel(color.r), channel(color.g), channel(color.b), channel(1)});
    renderer.drawQuads(nullptr, &quad, 1, BlendFunc::kPremultiplied);
}

} // namespace engine
