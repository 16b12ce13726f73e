#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"

#include <cstdint>

namespace engine {

class Director;
class Renderer;
class Scene;
struct Quad;

// A picture of a whole scene at the frame's size, for transitions that move or blend screens.
// Frame pixels are the device frame's (y up); world points are the design space the scene uses.
class SceneCapture {
public:
    SceneCapture() = default;
    // Hands its picture back for the next scene change (RenderTarget::recycle).
    ~SceneCapture();
    SceneCapture(const SceneCapture&) = delete;
    SceneCapture& operator=(const SceneCapture&) = delete;

    // Draws `scene` into the picture (made on first use, remade when the frame size changes).
    // False when no picture can be made.
    bool capture(Renderer& renderer, Scene& scene);
    // Takes the frame just drawn, which showed `scene`, as its picture: a copy of the pixels rather
    // than drawing the scene again. False (nothing kept) when the renderer cannot copy.
    bool keepFrame(Renderer& renderer, const Scene& scene);
    // Whether the picture is of `scene`, at the frame's size.
    bool shows(const Scene& scene) const;
    // The picture, or null before the first capture.
    RenderTarget* getTarget() const { return _target.get(); }
    // Draws the picture where the frame shows, `parentToWorld` placing the world, with the
    // premultiplied opacity `opacity` (0..1); nothing at 0.
    void draw(Renderer& renderer, const AffineTransform& parentToWorld, float opacity) const;
    // Covers the frame with a colour (0..1 straight alpha).
    static void fillFrame(const Director& director, Renderer& renderer, const AffineTransform& parentToWorld,
                          const Color4F& color);

    // The device frame of the director's view in pixels (the design area when there is no view).
    static Size frameSize(const Director& director);
    // Frame pixels to world points.
    static AffineTransform frameToWorld(const Director& director);

private:
    // The frame's rectangle in world points, texture coordinates as a target's picture has them.
    static Quad frameQuad(const Director& director, const AffineTransform& parentToWorld, const Color4B& color);

    // Whether the picture has the frame's size (of `_director`), made if not; false when it cannot be made.
    bool makeTarget();

    RefPtr<RenderTarget> _target;
    // The director of the scene pictured last, and that scene (compared, never dereferenced).
    const Director* _director = nullptr;
    const Scene* _shown = nullptr;
};

} // namespace engine
