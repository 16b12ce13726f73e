#pragma once

#include "Color.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture2D;

// One vertex as nodes hand it over: world position, premultiplied colour, texture coordinate.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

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
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, BlendFunc blend) = 0;

    // Draw calls issued since the frame began (for the statistics and the benchmarks).
    virtual size_t getDrawCallCount() const = 0;
};

// Draws nothing; for logic that needs no pixels.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4F&, const AffineTransform&) override { _drawCalls = 0; }
    void endFrame() override {}
    void drawQuads(Texture2D*, const Quad*, size_t, BlendFunc) override { ++_drawCalls; }
    void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t, BlendFunc) override
    {
        ++_drawCalls;
    }
    size_t getDrawCallCount() const override { return _drawCalls; }

private:
    size_t _drawCalls = 0;
};

} // namespace engine
