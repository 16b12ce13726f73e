#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/PixelBox.h"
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
// batch can hold quads of any number of nodes. A frame's draws are kept until it ends, so that a
// translucent colour laid over the whole frame folds into the draws below it instead of filling
// the frame again, draws hidden under an opaque one are left out, and only the parts where the
// frame differs from the last one are drawn.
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
    // The same into `pixels` (width * height * 4 bytes): a band of a frame too large to hold whole.
    static void readFramebufferRows(int x, int y, int width, int height, uint8_t* pixels);
    // On by default: a frame draws only the parts where it differs from the last one (docs/rendering.md).
    // Off, every frame is drawn whole, as a benchmark comparing whole frames with other systems needs.
    void setDrawOnlyChanges(bool only) { _drawOnlyChanges = only; }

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
    bool copyFrame(RenderTarget& target) override;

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
    // A box in the target's pixels, from its viewport's bottom-left corner.
    using PixelBox = engine::PixelBox;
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
    // The clipping part of GL's state for one draw or clear: the scissor and the stencil test.
    struct ClipState {
        PixelBox scissor; // within the target
        bool scissorTest = false;
        bool stencilTest = false;
        bool colourWrites = true;
        uint32_t stencilWriteMask = 0xff;
        uint32_t stencilFunc = 0;
        int stencilReference = 0;
        uint32_t stencilReadMask = 0;
        uint32_t stencilFail = 0;
        float alphaThreshold = 1; // of the stencil being marked
        bool operator==(const ClipState&) const = default;
    };
    // What the full-frame colours laid over a frame's draw make of its colour (premultiplied):
    // rgb * scale + add * (the fragment's alpha, or 1 where the blend takes the colour whole).
    struct Fold {
        float scale = 1;
        float add[3] = {0, 0, 0};
        bool identity() const { return scale == 1 && add[0] == 0 && add[1] == 0 && add[2] == 0; }
    };
    // How a colour laid over the frame later folds into a draw, by the draw's blend.
    enum class FoldForm { ByAlpha, Whole, Impossible };
    // A frame's draw or clear, kept until the frame ends (or something must see its pixels).
    struct FrameOp {
        enum class Kind { Draw, ClearColour, ClearStencil };
        Kind kind = Kind::Draw;
        ClipState clip;
        // Draw: its batch, where its vertices and indices lie in the frame's lists.
        BatchKey key;
        RefPtr<Texture2D> texture;
        uint64_t textureSerial = 0;  // 0: the white texel
        bool textureChanges = false; // a render target's picture
        bool quads = true;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        FoldForm form = FoldForm::Impossible;
        bool writesOpaqueAlpha = true;
        // Cut by opaque draws above it: drawn only within `pieces`, disjoint boxes of whole pixels (none
        // left: wholly hidden). The same vertices either way, so every pixel drawn comes out as uncut.
        bool cut = false;
        std::vector<PixelBox> pieces;
        // Drawn over the whole frame with blending off (what opaque draws later cut out of it, they
        // replace themselves).
        bool coversFrame = false;
        Fold fold;
        // ClearColour: premultiplied. ClearStencil: the bit and its value.
        Color4F colour;
        uint32_t stencilBit = 0;
        int stencilValue = 0;
    };

    GLRenderer() = default;
    bool init(const Size& frameSize);
    // The shaders, buffers, white texture and state of the current context.
    bool makeContextObjects();
    void updateFrameTarget();
    void bindTarget(const Target& target);
    void applyClipState();
    // The clipping state the current target's clip stack asks for, and putting it into GL.
    ClipState currentClipState() const;
    void setClipState(const ClipState& state, const Target& target);
    // Whether draws on the frame are being kept (between beginFrame and endFrame).
    bool keepingFrameOps() const { return _inFrame && _targets.size() == 1; }
    // Keeps the pending batch as a frame op: folds a translucent colour over the whole frame into
    // the ops below it, and drops the ops an opaque draw over the whole frame hides.
    void keepPendingBatch();
    // A colour over the whole frame that can fold into every kept op instead of being drawn.
    bool foldsIntoFrame(const FrameOp& op, Color4F& premultiplied) const;
    // Whether one of the op's quads fills the whole target with blending off, so nothing below shows.
    bool hidesFrame(const FrameOp& op) const;
    // The whole pixels of the frame that the op's quad starting at `firstVertex` covers with opaque
    // texels (within its scissor); empty when it lets anything through.
    PixelBox opaqueBox(const FrameOp& op, size_t firstVertex) const;
    // Cuts `hidden` out of every kept colour draw: something opaque is drawn over it.
    void cutAway(const PixelBox& hidden);
    // Draws the kept ops into the frame and forgets them (the frame then holds more than the ops
    // the next frame could be compared with).
    void runFrameOps();
    // Draws the kept ops, each cut to `within` when given.
    void drawFrameOps(const PixelBox* within);
    void forgetFrameOps();

    // --- drawing only what changed (GLRendererChanges.cpp) --------------------------------------
    // The frame's end: where the last frame was drawn from its kept ops alone and this one is too,
    // only the parts where their ops differ are drawn; every other pixel would come out the same.
    void drawChangedFrameOps();
    // Whether the first kept op replaces every pixel of the frame, so its pixels depend on the ops alone.
    bool frameOpsCoverFrame() const;
    // The parts of the frame where this frame's ops and the last frame's differ (at most a few boxes).
    std::vector<PixelBox> changedParts() const;
    // The pixels an op may write, in the frame.
    PixelBox opBounds(const FrameOp& op, const std::vector<DeviceVertex>& vertices) const;
    // The pixels `count` of an op's vertices may reach, within its scissor.
    PixelBox boundsOf(const FrameOp& op, const DeviceVertex* vertices, size_t count) const;
    // The frame last drawn from its kept ops alone, to compare the next one with.
    struct DrawnFrame {
        std::vector<FrameOp> ops;
        std::vector<DeviceVertex> vertices;
        std::vector<uint16_t> indices;
        bool valid = false;
    };
    void runDraw(const BatchKey& key, const DeviceVertex* vertices, size_t vertexCount, const uint16_t* indices,
                 size_t indexCount, const Fold& fold, const ClipState& clip, const Target& target);
    void runStencilClear(uint32_t bit, int value);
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
    // Adds the pixels the triangles cover inside the scissor of a target of that size.
    void countCoveredPixels(const DeviceVertex* vertices, const uint16_t* indices, size_t indexCount,
                            const PixelBox& scissor, const Target& target);
    // Grows the marked bounds of a stencil being drawn by the pending batch.
    void growMarkedBounds();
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
    std::unique_ptr<GLProgram> _folded; // textured, with the colours laid over it folded in
    uint32_t _whiteTexture = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;

    int _alphaThresholdLocation = -1;
    int _foldScaleLocation = -1;
    int _foldAddLocation = -1;
    int _foldByAlphaLocation = -1;

    BatchKey _batchKey;
    Texture2D::TexCoordMap _texCoordMap; // of the batch's texture
    RefPtr<Texture2D> _batchTexture;
    bool _batchIsQuads = true;
    bool _inFrame = false;
    // Some of this frame's ops have gone out already: nothing more folds into them.
    bool _frameOpsRan = false;
    std::vector<FrameOp> _frameOps;
    DrawnFrame _lastFrame;
    bool _drawOnlyChanges = true;
    std::vector<DeviceVertex> _frameVertices;
    std::vector<uint16_t> _frameIndices;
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
