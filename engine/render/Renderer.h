#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Image;
class RenderTarget;
class Texture2D;

// One vertex as nodes hand it over: world position, premultiplied colour, texture coordinate.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// A node's displayed colour and opacity as a vertex colour.
constexpr Color4B premultipliedColor(Color3B color, uint8_t opacity)
{
    return {uint8_t(color.r * opacity / 255), uint8_t(color.g * opacity / 255), uint8_t(color.b * opacity / 255),
            opacity};
}

// Four vertices of a textured rectangle, already in world space.
struct Quad {
    Vertex bottomLeft, bottomRight, topLeft, topRight;
};

// Source and destination factors, as the OpenGL ES enum values.
struct BlendFunc {
    uint32_t source;
    uint32_t destination;
    bool operator==(const BlendFunc&) const = default;

    // Every texture and vertex colour is premultiplied, so this is normal alpha blending.
    static const BlendFunc kPremultiplied;
    // For colours that are not premultiplied.
    static const BlendFunc kStraightAlpha;
    static const BlendFunc kAdditive;
    static const BlendFunc kDisabled;
};

// What nodes draw through. Textures and vertex colours use premultiplied alpha throughout.
// The renderer batches consecutive draws with the same texture and blend into one draw call.
class Renderer {
public:
    virtual ~Renderer();

    // Starts a frame cleared to `clearColor`; `designToFrame` maps world points to frame pixels.
    virtual void beginFrame(const Color4F& clearColor, const AffineTransform& designToFrame) = 0;
    virtual void endFrame() = 0;

    // A null texture draws the vertex colour alone.
    virtual void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) = 0;
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount, BlendFunc blend) = 0;

    // Draw calls issued since the frame began (for the statistics and the benchmarks).
    virtual size_t getDrawCallCount() const = 0;
    // What the last finished frame cost the rasteriser: its draw calls and the pixels their triangles
    // covered after the viewport and the scissor (stencil marks included), counted from the end of the
    // frame before, so drawing into render targets between frames counts too.
    struct FrameCost {
        size_t drawCalls = 0;
        double pixels = 0.0;
    };
    virtual FrameCost getLastFrameCost() const { return {}; }

    // --- stencil clipping ----------------------------------------------------------------
    // Between beginClipStencil and beginClipContent draws only mark the stencil: the pixels
    // whose alpha is above `alphaThreshold` (a threshold of 1 or more marks the whole drawn
    // shape). After beginClipContent draws land only on marked pixels (inverted: unmarked
    // ones) that every enclosing clip also lets through. endClip returns to the enclosing clip.
    // Up to kMaxClipDepth levels nest; beginClipStencil returns false past that, or when the
    // target takes no stencil buffer (nothing to end then, and the caller draws unclipped).
    static constexpr int kMaxClipDepth = 8;
    virtual bool beginClipStencil(float alphaThreshold, bool inverted) = 0;
    virtual void beginClipContent() = 0;
    virtual void endClip() = 0;

    // --- render targets ------------------------------------------------------------------
    // Draws go into `target` (world points 1:1 to its pixels) until the matching pop; works
    // inside and outside a frame. Clipping state belongs to each target.
    virtual void pushRenderTarget(RenderTarget* target) = 0;
    virtual void popRenderTarget() = 0;
    // Clears the current target's colour (clip levels clear their own stencil bits).
    virtual void clear(const Color4F& color) = 0;
    // Finishes pending draws and reads the target back (autoreleased, rows in display order,
    // straight alpha).
    virtual Image* readPixels(RenderTarget* target) = 0;
    // Sends the pending batch to the GPU.
    virtual void flush() {}
    // Copies the frame last drawn into `target`, which has the frame's size in pixels: a copy of its
    // pixels, not a drawing. False (nothing copied) when the renderer cannot.
    virtual bool copyFrame(RenderTarget& /*target*/) { return false; }
};

// Draws nothing; for logic that needs no pixels.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4F&, const AffineTransform&) override { _drawCalls = 0; }
    void endFrame() override {}
    void drawQuads(Texture2D*, const Quad*, size_t, BlendFunc) override { ++_drawCalls; }
    void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t, BlendFunc) override { ++_drawCalls; }
    size_t getDrawCallCount() const override { return _drawCalls; }
    bool beginClipStencil(float, bool) override { return true; }
    void beginClipContent() override {}
    void endClip() override {}
    void pushRenderTarget(RenderTarget*) override {}
    void popRenderTarget() override {}
    void clear(const Color4F&) override {}
    // A transparent picture of the target's size.
    Image* readPixels(RenderTarget* target) override;

private:
    size_t _drawCalls = 0;
};

} // namespace engine
