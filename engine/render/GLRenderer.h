#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GLProgram;

// The OpenGL ES 2.0 renderer of both hosts. Needs a current context when made and used.
// Consecutive draws with the same texture, blend function and shader become one draw call.
// Vertices are brought from world points to the frame (or render target) on the CPU, so one
// batch can hold quads of any number of nodes.
class GLRenderer : public Renderer {
public:
    // `frameSize`: the device frame in pixels, the space `designToFrame` maps to. Draws go to
    // the framebuffer bound now (the window's, or an off-screen surface's). Null (logged) when
    // the shaders cannot be built.
    static std::unique_ptr<GLRenderer> create(const Size& frameSize);
    ~GLRenderer() override;

    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }
    // Where the frame shows inside the bound framebuffer, in its pixels (the window host shows
    // the frame scaled to fit); by default the frame size at the origin.
    void setViewport(int x, int y, int width, int height);
    // The frame as drawn so far, rows in display order (autoreleased); for screenshots.
    Image* readFrame();
    // Reads a rectangle of the bound framebuffer: rows in display order, straight alpha
    // (autoreleased).
    static Image* readFramebuffer(int x, int y, int width, int height);

    void beginFrame(const Color4F& clearColor, const AffineTransform& designToFrame) override;
    void endFrame() override;
    void drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                       size_t indexCount, BlendFunc blend) override;
    size_t getDrawCallCount() const override { return _drawCalls; }
    FrameCost getLastFrameCost() const override { return _lastFrameCost; }

    bool beginClipStencil(float alphaThreshold, bool inverted) override;
    void beginClipContent() override;
    void endClip() override;

    void pushRenderTarget(RenderTarget* target) override;
    void popRenderTarget() override;
    void clear(const Color4F& color) override;
    Image* readPixels(RenderTarget* target) override;
    void flush() override;

    // --- a lost GL context ------------------------------------------------------------------
    // The context was lost (the browser's webglcontextlost, a driver reset): the renderer's shaders,
    // buffers, every texture and every render target went with it. Forgets their ids without a GL
    // call; the host draws nothing until restoreContext().
    void loseContext();
    // With a new context current and the frame's framebuffer bound: makes the shaders, buffers and
    // state again. Textures and render targets are made again on their next draw, from their picture
    // files or kept pixels (render targets start transparent). False (logged) when the shaders do not
    // build.
    bool restoreContext();
    bool isContextLost() const { return _contextLost; }

private:
    // A box in the target's pixels, from its viewport's bottom-left corner; right and top exclusive.
    struct PixelBox {
        int left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return right <= left || top <= bottom; }
        PixelBox intersection(const PixelBox& other) const;
        bool operator==(const PixelBox&) const = default;
    };
    struct Clip {
        float alphaThreshold;
        bool inverted;
        // Where the content may show: the marked shape's bounds (the whole target when inverted).
        PixelBox bounds;
        // False for a rectangle that the scissor alone clips: its level marks no stencil.
        bool usesStencil = true;
        // The level's stencil bit is cleared before its first mark (not at all for a rectangle).
        bool clearPending = true;
    };
    // One drawing destination: the frame or a render target, with its own clip stack.
    struct Target {
        RefPtr<RenderTarget> renderTarget; // null for the frame
        uint32_t framebuffer = 0;
        int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
        AffineTransform worldToDevice; // world points to normalised device coordinates
        std::vector<Clip> clips;
        bool markingStencil = false;
    };
    struct BatchKey {
        uint32_t texture = 0;
        BlendFunc blend = BlendFunc::kPremultiplied;
        const GLProgram* program = nullptr;
        bool operator==(const BatchKey&) const = default;
    };
    // Vertex as the GPU reads it: normalised device position.
    struct DeviceVertex {
        float x, y;
        Color4B color;
        float u, v;
    };

    GLRenderer() = default;
    bool init(const Size& frameSize);
    // The shaders, buffers, white texture and state of the current context.
    bool makeContextObjects();
    void updateFrameTarget();
    void bindTarget(const Target& target);
    void applyClipState();
    // The pixels draws may reach now: the target, cut by the bounds of every clip whose content is
    // being drawn (drawing a stencil is cut by the enclosing clips only).
    PixelBox currentScissor() const;
    PixelBox wholeTarget() const;
    // Clears the marking level's stencil bit if it was not yet.
    void clearPendingStencil();
    // The pending batch as a screen-aligned rectangle of whole pixels (what the rasteriser would
    // fill), if it is one quad of that shape.
    bool pendingBatchIsRectangle(PixelBox& box) const;
    void prepareBatch(Texture2D* texture, BlendFunc blend, size_t vertexCount, size_t indexCount);
    // Normal blending of opaque texels (or of no texture): with opaque vertex colours too, it
    // changes nothing, so such draws go out with blending off, the cheapest fill.
    static bool blendsLikeReplacing(Texture2D* texture, BlendFunc blend);
    // Whether a fully transparent texel leaves the target as it is with this blend in the current
    // state, so the quads' parts outside the texture's visible rectangle may be left out.
    bool transparentTexelsChangeNothing(BlendFunc blend) const;
    void appendVertex(const Vertex& vertex);
    // Adds the pixels the pending batch's triangles cover inside the scissor, and grows the marked
    // bounds of a stencil being drawn.
    void countCoveredPixels();
    const GLProgram* currentProgram() const;
    Target& currentTarget() { return _targets.back(); }

    Size _frameSize;
    int _viewport[4] = {0, 0, 0, 0};
    bool _viewportSet = false;
    uint32_t _frameFramebuffer = 0;
    AffineTransform _designToFrame;
    std::vector<Target> _targets; // the frame first

    std::unique_ptr<GLProgram> _textured;
    std::unique_ptr<GLProgram> _alphaTested;
    uint32_t _whiteTexture = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;

    int _alphaThresholdLocation = -1;

    BatchKey _batchKey;
    Texture2D::TexCoordMap _texCoordMap; // of the batch's texture
    std::vector<DeviceVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Quad> _trimmed; // scratch: quads cut to their texture's visible part
    size_t _drawCalls = 0;
    FrameCost _frameCost;            // since the last frame ended
    FrameCost _lastFrameCost;        // of the last frame that ended
    size_t _verticesSinceSubmit = 0; // drawn since the driver was last told to start
    bool _contextLost = false;
};

} // namespace engine
