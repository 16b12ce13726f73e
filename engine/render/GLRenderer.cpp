#include "engine/render/GLRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Positions arrive already in device coordinates, so there is no matrix uniform to set and a
// change of transform does not end a batch.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// With the white pixel bound the texel is 1.0 in each channel, so the product is the plain vertex
// colour.
const char* const kTexturedFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// The textured shader with the colours laid over the frame later folded in: each one over the
// result is the same as the draw's colour scaled, plus the laid colour where the draw covers.
const char* const kFoldedFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_foldScale;
uniform vec3 u_foldAdd;
uniform float u_foldByAlpha;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(color.rgb * u_foldScale + u_foldAdd * mix(1.0, color.a, u_foldByAlpha), color.a);
}
)";

// Draws stencil shapes: pixels not above the threshold leave the stencil alone.
const char* const kAlphaTestedFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold)
        discard;
    gl_FragColor = color;
}
)";

// 16-bit indices address at most this many vertices in one draw call.
constexpr size_t kMaxBatchVertices = 65536;
// A batch is drawn once it holds this many vertices, and the driver is told to start on what it
// has (glFlush) each time as many more have gone out: a software rasteriser's threads then shade
// the first part of a busy frame while the CPU still builds the rest, instead of all waiting for
// the frame's end.
constexpr size_t kSubmitVertices = 10000;
// 10000 / 4 = 2500 quads, so a full chunk in drawQuads fills exactly one batch.
constexpr size_t kQuadsPerSubmit = kSubmitVertices / 4;

// Maps pixels with the origin at the bottom left to the -1..1 device range. The scaling applies
// first, then the shift: at width 800, x = 600 becomes 600 * 2 / 800 - 1 = 0.5. Width and height
// must not be zero.
AffineTransform pixelsToDevice(float width, float height)
{
    return AffineTransform::translation(-1.0f, -1.0f) * AffineTransform::scaling(2.0f / width, 2.0f / height);
}

// A convex polygon of up to a triangle clipped by four edges.
struct ClippedPolygon {
    static constexpr int kMaxCorners = 7;
    Vec2 corners[kMaxCorners];
    int count = 0;
};

// Keeps the part of `polygon` where `side(point)` is not negative (side is linear in the point).
template <typename Side> ClippedPolygon clipBy(const ClippedPolygon& polygon, Side side)
{
    ClippedPolygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const Vec2& from = polygon.corners[i];
        const Vec2& to = polygon.corners[(i + 1) % polygon.count];
        const float fromSide = side(from);
        const float toSide = side(to);
        if (fromSide >= 0)
            kept.corners[kept.count++] = from;
        if ((fromSide < 0) != (toSide < 0) && kept.count < ClippedPolygon::kMaxCorners) {
            const float t = fromSide / (fromSide - toSide);
            kept.corners[kept.count++] = from + (to - from) * t;
        }
    }
    return kept;
}

// The area of a triangle inside the box [minX, maxX] x [minY, maxY].
float areaInsideBox(const Vec2& a, const Vec2& b, const Vec2& c, float minX, float minY, float maxX, float maxY)
{
    auto inside = [&](const Vec2& p) { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; };
    ClippedPolygon polygon;
    polygon.corners[0] = a;
    polygon.corners[1] = b;
    polygon.corners[2] = c;
    polygon.count = 3;
    if (!(inside(a) && inside(b) && inside(c))) {
        polygon = clipBy(polygon, [&](const Vec2& p) { return p.x - minX; });
        polygon = clipBy(polygon, [&](const Vec2& p) { return maxX - p.x; });
        polygon = clipBy(polygon, [&](const Vec2& p) { return p.y - minY; });
        polygon = clipBy(polygon, [&](const Vec2& p) { return maxY - p.y; });
    }
    float twiceArea = 0;
    for (int i = 0; i < polygon.count; ++i) {
        const Vec2& p = polygon.corners[i];
        const Vec2& q = polygon.corners[(i + 1) % polygon.count];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    return std::abs(twiceArea) * 0.5f;
}

// `quad` cut to the part whose texture coordinates lie within `box` (texture coordinates); false
// when nothing of it is left. Quads that are not a parallelogram with the texture laid along its
// sides in one colour are kept whole.
bool trimToBox(const Quad& quad, const Rect& box, Quad& trimmed)
{
    trimmed = quad;
    const Vertex &bl = quad.bottomLeft, &br = quad.bottomRight, &tl = quad.topLeft, &tr = quad.topRight;
    const bool oneColour = bl.color == br.color && bl.color == tl.color && bl.color == tr.color;
    const bool alongSides = bl.texCoord.x == tl.texCoord.x && br.texCoord.x == tr.texCoord.x &&
                            bl.texCoord.y == br.texCoord.y && tl.texCoord.y == tr.texCoord.y;
    const Vec2 skew = bl.position + tr.position - br.position - tl.position;
    const float u0 = bl.texCoord.x, u1 = br.texCoord.x, v0 = bl.texCoord.y, v1 = tl.texCoord.y;
    if (!oneColour || !alongSides || u0 == u1 || v0 == v1 || std::abs(skew.x) > 0.01f || std::abs(skew.y) > 0.01f)
        return true;
    // The kept share of each side, as parameters from the bottom-left corner.
    auto keptShare = [](float from, float to, float low, float high, float& first, float& last) {
        const float a = std::max(std::min(from, to), low);
        const float b = std::min(std::max(from, to), high);
        if (a >= b)
            return false;
        first = std::clamp((a - from) / (to - from), 0.0f, 1.0f);
        last = std::clamp((b - from) / (to - from), 0.0f, 1.0f);
        if (first > last)
            std::swap(first, last);
        return true;
    };
    float s0, s1, t0, t1;
    if (!keptShare(u0, u1, box.getMinX(), box.getMaxX(), s0, s1) ||
        !keptShare(v0, v1, box.getMinY(), box.getMaxY(), t0, t1))
        return false;
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1)
        return true;
    const Vec2 across = br.position - bl.position;
    const Vec2 up = tl.position - bl.position;
    auto corner = [&](float s, float t) {
        return Vertex{bl.position + across * s + up * t, bl.color, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}};
    };
    trimmed = {corner(s0, t0), corner(s1, t0), corner(s0, t1), corner(s1, t1)};
    return true;
}

} // namespace

std::unique_ptr<GLRenderer> GLRenderer::create(const Size& frameSize)
{
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init(frameSize))
        return nullptr;
    return renderer;
}

bool GLRenderer::init(const Size& frameSize)
{
    if (!makeContextObjects())
        return false;
    _vertices.reserve(kSubmitVertices);
    _indices.reserve(kQuadsPerSubmit * 6);
    _targets.emplace_back();
    setFrameSize(frameSize);
    return true;
}

bool GLRenderer::makeContextObjects()
{
    _textured = GLProgram::create(kVertexShader, kTexturedFragmentShader);
    _alphaTested = GLProgram::create(kVertexShader, kAlphaTestedFragmentShader);
    _folded = GLProgram::create(kVertexShader, kFoldedFragmentShader);
    if (!_textured || !_alphaTested || !_folded)
        return false;
    _alphaThresholdLocation = _alphaTested->getUniformLocation("u_alphaThreshold");
    _foldScaleLocation = _folded->getUniformLocation("u_foldScale");
    _foldAddLocation = _folded->getUniformLocation("u_foldAdd");
    _foldByAlphaLocation = _folded->getUniformLocation("u_foldByAlpha");

    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    _frameFramebuffer = uint32_t(bound);

    GLuint names[2] = {0, 0};
    glGenBuffers(2, names);
    _vertexBuffer = names[0];
    _indexBuffer = names[1];

    // Draws without a texture sample this white pixel, so they batch with the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    _whiteTexture = texture;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    return true;
}

void GLRenderer::loseContext()
{
    if (_contextLost)
        return;
    _contextLost = true;
    _lastFrame = {};
    // Nothing is deleted: the objects went with the context, and their ids mean nothing now.
    _textured->abandon();
    _alphaTested->abandon();
    _whiteTexture = _vertexBuffer = _indexBuffer = 0;
    _batchKey = {};
    _vertices.clear();
    _indices.clear();
    _targets.resize(1);
    _targets.front().clips.clear();
    _targets.front().markingStencil = false;
    Texture2D::forgetAllUploads();
    RenderTarget::forgetAllFramebuffers();
    RenderTarget::dropRecycled();
}

bool GLRenderer::restoreContext()
{
    if (!_contextLost)
        return true;
    if (!makeContextObjects()) {
        log("GLRenderer: the shaders cannot be built again in the restored GL context");
        return false;
    }
    _contextLost = false;
    _lastFrame.valid = false;
    updateFrameTarget();
    return true;
}

GLRenderer::~GLRenderer()
{
    RenderTarget::dropRecycled();
    GLuint buffers[2] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
    GLuint texture = _whiteTexture;
    glDeleteTextures(1, &texture);
}

void GLRenderer::setFrameSize(const Size& frameSize)
{
    _frameSize = frameSize;
    _lastFrame.valid = false;
    if (!_viewportSet) {
        _viewport[0] = _viewport[1] = 0;
        _viewport[2] = int(frameSize.width);
        _viewport[3] = int(frameSize.height);
    }
    updateFrameTarget();
}

void GLRenderer::setViewport(int x, int y, int width, int height)
{
    _viewport[0] = x;
    _viewport[1] = y;
    _viewport[2] = width;
    _viewport[3] = height;
    _viewportSet = true;
    _lastFrame.valid = false;
    updateFrameTarget();
}

void GLRenderer::updateFrameTarget()
{
    Target& frame = _targets.front();
    frame.framebuffer = _frameFramebuffer;
    frame.viewportX = _viewport[0];
    frame.viewportY = _viewport[1];
    frame.viewportWidth = _viewport[2];
    frame.viewportHeight = _viewport[3];
    // The rightmost transform applies first: design points to frame pixels, then pixels to device
    // coordinates. Vertices already queued keep the matrix they were converted with.
    frame.worldToDevice = pixelsToDevice(_frameSize.width, _frameSize.height) * _designToFrame;
}

void GLRenderer::beginFrame(const Color4F& clearColor, const AffineTransform& designToFrame)
{
    flush();
    runFrameOps();
    if (_targets.size() > 1) {
        log("GLRenderer: %zu render targets were still pushed at the start of a frame", _targets.size() - 1);
        _targets.resize(1);
    }
    _designToFrame = designToFrame;
    _targets.front().clips.clear();
    _targets.front().markingStencil = false;
    updateFrameTarget();
    _drawCalls = 0;
    _inFrame = true;
    _frameOpsRan = false;
    bindTarget(_targets.front());
    clear(clearColor);
}

void GLRenderer::endFrame()
{
    flush();
    drawChangedFrameOps();
    _inFrame = false;
    _lastFrameCost = _frameCost;
    _frameCost = {};
}

// The target must be the top of the stack, because applyClipState reads the clips from
// currentTarget() and not from the argument.
void GLRenderer::bindTarget(const Target& target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);
    applyClipState();
}

GLRenderer::PixelBox GLRenderer::wholeTarget() const
{
    const Target& target = _targets.back();
    return {0, 0, target.viewportWidth, target.viewportHeight};
}

GLRenderer::PixelBox GLRenderer::currentScissor() const
{
    const Target& target = _targets.back();
    PixelBox box = wholeTarget();
    const size_t open = target.clips.size() - (target.markingStencil ? 1 : 0);
    for (size_t level = 0; level < open; ++level)
        box = box.intersection(target.clips[level].bounds);
    return box;
}

GLRenderer::ClipState GLRenderer::currentClipState() const
{
    const Target& target = _targets.back();
    ClipState state;
    state.scissor = currentScissor();
    state.scissorTest = !(state.scissor == wholeTarget());
    // Level n owns stencil bit n-1; a pixel is open when the bits of every level that marks are set.
    GLuint levels = 0;
    const size_t open = target.clips.size() - (target.markingStencil ? 1 : 0);
    for (size_t level = 0; level < open; ++level)
        if (target.clips[level].usesStencil)
            levels |= 1u << level;
    if (!target.markingStencil && levels == 0)
        return state;
    state.stencilTest = true;
    GLuint bit = 1u << (target.clips.size() - 1);
    if (target.markingStencil) {
        state.colourWrites = false;
        state.stencilWriteMask = bit;
        // Every drawn fragment fails the test and so writes the reference: set (open) the bit,
        // or for an inverted clip clear (close) it.
        state.stencilFunc = GL_NEVER;
        state.stencilReference = target.clips.back().inverted ? 0 : GLint(bit);
        state.stencilReadMask = bit;
        state.stencilFail = GL_REPLACE;
        state.alphaThreshold = target.clips.back().alphaThreshold;
    } else {
        state.stencilWriteMask = 0;
        state.stencilFunc = GL_EQUAL;
        state.stencilReference = GLint(levels);
        state.stencilReadMask = levels;
        state.stencilFail = GL_KEEP;
    }
    return state;
}

void GLRenderer::setClipState(const ClipState& state, const Target& target)
{
    if (!state.scissorTest) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        glEnable(GL_SCISSOR_TEST);
        const PixelBox shown = state.scissor.empty() ? PixelBox{} : state.scissor;
        glScissor(target.viewportX + shown.left, target.viewportY + shown.bottom, shown.right - shown.left,
                  shown.top - shown.bottom);
    }
    const GLboolean colour = state.colourWrites ? GL_TRUE : GL_FALSE;
    glColorMask(colour, colour, colour, colour);
    glStencilMask(state.stencilWriteMask);
    if (!state.stencilTest) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(state.stencilFunc, state.stencilReference, state.stencilReadMask);
    glStencilOp(state.stencilFail, GL_KEEP, GL_KEEP);
}

void GLRenderer::applyClipState()
{
    setClipState(currentClipState(), currentTarget());
}

bool GLRenderer::beginClipStencil(float alphaThreshold, bool inverted)
{
    Target& target = currentTarget();
    if (target.clips.size() >= size_t(kMaxClipDepth)) {
        log("GLRenderer: clipping nested deeper than %d levels is drawn unclipped", kMaxClipDepth);
        return false;
    }
    // A picture gets its stencil buffer when something first clips in it.
    if (target.renderTarget && !target.renderTarget->addStencil())
        return false;
    flush();
    target.clips.push_back({alphaThreshold, inverted, {}});
    target.markingStencil = true;
    applyClipState();
    return true;
}

void GLRenderer::clearPendingStencil()
{
    Target& target = currentTarget();
    Clip& clip = target.clips.back();
    if (!clip.clearPending)
        return;
    clip.clearPending = false;
    // Start the level with nothing marked: closed, or for an inverted clip open everywhere (within
    // the enclosing clips' scissor, all that is tested inside them).
    const GLuint bit = 1u << (target.clips.size() - 1);
    const GLint value = clip.inverted ? GLint(bit) : 0;
    if (keepingFrameOps()) {
        FrameOp op;
        op.kind = FrameOp::Kind::ClearStencil;
        op.clip = currentClipState();
        op.stencilBit = bit;
        op.stencilValue = value;
        _frameOps.push_back(std::move(op));
        return;
    }
    runStencilClear(bit, value);
    applyClipState();
}

void GLRenderer::runStencilClear(uint32_t bit, int value)
{
    glStencilMask(bit);
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
}

bool GLRenderer::pendingBatchIsRectangle(PixelBox& box) const
{
    if (_vertices.size() != 4 || _indices.size() != 6)
        return false;
    const Target& target = _targets.back();
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = (_vertices[size_t(i)].x + 1) * 0.5f * float(target.viewportWidth);
        ys[i] = (_vertices[size_t(i)].y + 1) * 0.5f * float(target.viewportHeight);
    }
    const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
    const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
    for (int i = 0; i < 4; ++i)
        if ((xs[i] != *minX && xs[i] != *maxX) || (ys[i] != *minY && ys[i] != *maxY))
            return false;
    // The two triangles must tile the rectangle: its opposite corners share the diagonal.
    const uint16_t* t = _indices.data();
    // Copies: emscripten's clang 14 cannot capture structured bindings in a lambda.
    const float right = *maxX, top = *maxY;
    auto corner = [&](uint16_t v) { return (xs[v] == right ? 1 : 0) + (ys[v] == top ? 2 : 0); };
    int seen = 0;
    for (int i = 0; i < 6; ++i)
        seen |= 1 << corner(t[i]);
    if (seen != 0xf || *minX == *maxX || *minY == *maxY)
        return false;
    // The pixels whose centres the rectangle holds, as the rasteriser fills them.
    box = {int(std::ceil(*minX - 0.5f)), int(std::ceil(*minY - 0.5f)), int(std::ceil(*maxX - 0.5f)),
           int(std::ceil(*maxY - 0.5f))};
    return true;
}

void GLRenderer::beginClipContent()
{
    Target& target = currentTarget();
    if (target.clips.empty() || !target.markingStencil)
        return;
    Clip& clip = target.clips.back();
    PixelBox rectangle;
    if (!clip.inverted && clip.alphaThreshold >= 1.0f && clip.clearPending && pendingBatchIsRectangle(rectangle)) {
        // A whole rectangle on the pixel grid: the scissor clips to it exactly, and nothing is marked.
        _vertices.clear();
        _indices.clear();
        clip.usesStencil = false;
        clip.clearPending = false;
        clip.bounds = rectangle;
    } else {
        flush();
        clearPendingStencil();
        if (clip.inverted)
            clip.bounds = wholeTarget();
    }
    target.markingStencil = false;
    applyClipState();
}

void GLRenderer::endClip()
{
    Target& target = currentTarget();
    if (target.clips.empty())
        return;
    // Flushing comes before the pop because flush reads the threshold from clips.back() for
    // alpha-tested batches, and the content still needs this level's stencil test.
    flush();
    target.clips.pop_back();
    target.markingStencil = false;
    applyClipState();
}

void GLRenderer::pushRenderTarget(RenderTarget* target)
{
    if (!target)
        return;
    flush();
    // The frame's kept draws must show the target as it is now.
    const uint32_t name = target->getTexture()->getName();
    if (std::any_of(_frameOps.begin(), _frameOps.end(), [name](const FrameOp& op) { return op.key.texture == name; }))
        runFrameOps();
    Target pushed;
    pushed.renderTarget = target;
    pushed.framebuffer = target->getFramebuffer();
    pushed.viewportWidth = target->width();
    pushed.viewportHeight = target->height();
    pushed.worldToDevice = pixelsToDevice(float(target->width()), float(target->height()));
    _targets.push_back(std::move(pushed));
    bindTarget(_targets.back());
}

void GLRenderer::popRenderTarget()
{
    // The bottom entry is the frame and is never popped, so currentTarget() stays valid even after
    // one pop too many.
    if (_targets.size() < 2)
        return;
    flush();
    _targets.pop_back();
    // Binding the uncovered target also restores its viewport and its own clip levels, which were
    // kept in its entry meanwhile.
    bindTarget(_targets.back());
}

void GLRenderer::clear(const Color4F& color)
{
    flush();
    const Color4F premultiplied{color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    if (keepingFrameOps()) {
        FrameOp op;
        op.kind = FrameOp::Kind::ClearColour;
        op.clip = currentClipState();
        op.colour = premultiplied;
        _frameOps.push_back(std::move(op));
        return;
    }
    if (_targets.size() == 1)
        _lastFrame.valid = false;
    // Colour only: nothing tests depth, and each clip level clears its own stencil bit when it
    // begins, so clearing those buffers would only add fill.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(premultiplied.r, premultiplied.g, premultiplied.b, premultiplied.a);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClipState();
}

void GLRenderer::readFramebufferRows(int x, int y, int width, int height, uint8_t* pixels)
{
    const size_t rowBytes = size_t(width) * 4;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // GL's first row is the bottom one: turned in place, as a second frame-sized buffer is megabytes.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(pixels + size_t(top) * rowBytes, pixels + size_t(top + 1) * rowBytes,
                         pixels + size_t(bottom) * rowBytes);
    // Opaque pixels, the common case, are the same either way.
    const size_t size = rowBytes * size_t(height);
    for (size_t i = 0; i < size; i += 4) {
        unsigned alpha = pixels[i + 3];
        if (alpha == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = alpha ? uint8_t(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha)) : 0;
    }
}

Image* GLRenderer::readFramebuffer(int x, int y, int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * 4 * size_t(height));
    readFramebufferRows(x, y, width, height, pixels.data());
    Image* image = Image::create();
    image->initWithRGBA(width, height, std::move(pixels));
    return image;
}

Image* GLRenderer::readFrame()
{
    flush();
    runFrameOps();
    const Target& frame = _targets.front();
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    Image* image = readFramebuffer(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().framebuffer);
    return image;
}

Image* GLRenderer::readPixels(RenderTarget* target)
{
    if (!target)
        return nullptr;
    flush();
    GLuint framebuffer = target->getFramebuffer();
    if (!framebuffer)
        return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    Image* image = readFramebuffer(0, 0, target->width(), target->height());
    glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().framebuffer);
    return image;
}

const GLProgram* GLRenderer::currentProgram() const
{
    const Target& target = _targets.back();
    // A marking target has at least one clip, since the flag is set after the push and cleared
    // with the pop. A threshold of 1 or more uses the plain shader, so the whole shape marks; the
    // alpha test would discard every pixel there.
    if (target.markingStencil && target.clips.back().alphaThreshold < 1.0f)
        return _alphaTested.get();
    return _textured.get();
}

void GLRenderer::prepareBatch(Texture2D* texture, BlendFunc blend, size_t vertexCount, size_t indexCount)
{
    // Nothing is uploaded into a lost context.
    BatchKey key{texture && !_contextLost ? texture->getName() : _whiteTexture, blend, currentProgram()};
    if (!(key == _batchKey) || _vertices.size() + vertexCount > kSubmitVertices)
        flush();
    _batchKey = key;
    _texCoordMap = texture ? texture->getTexCoordMap() : Texture2D::TexCoordMap{};
    _batchTexture = texture;
    _vertices.reserve(_vertices.size() + vertexCount);
    _indices.reserve(_indices.size() + indexCount);
}

void GLRenderer::appendVertex(const Vertex& vertex)
{
    Vec2 device = currentTarget().worldToDevice.apply(vertex.position);
    // Textures upload only the part around their visible pixels.
    const float u = vertex.texCoord.x * _texCoordMap.scale.x + _texCoordMap.offset.x;
    const float v = vertex.texCoord.y * _texCoordMap.scale.y + _texCoordMap.offset.y;
    _vertices.push_back({device.x, device.y, vertex.color, u, v});
}

bool GLRenderer::blendsLikeReplacing(Texture2D* texture, BlendFunc blend)
{
    return blend == BlendFunc::kPremultiplied && (!texture || texture->isOpaque());
}

bool GLRenderer::transparentTexelsChangeNothing(BlendFunc blend) const
{
    const Target& target = _targets.back();
    if (target.markingStencil)
        // Marks made through the alpha test skip transparent texels; a whole shape marks them too.
        return target.clips.back().alphaThreshold < 1.0f;
    return blend.destination == GL_ONE || blend.destination == GL_ONE_MINUS_SRC_ALPHA;
}

void GLRenderer::drawQuads(Texture2D* texture, const Quad* quads, size_t count, BlendFunc blend)
{
    if (texture && !texture->isOpaque() && transparentTexelsChangeNothing(blend)) {
        const Rect& visible = texture->getVisibleRect();
        if (visible.size.width <= 0)
            return;
        const float width = float(texture->getPixelsWide());
        const float height = float(texture->getPixelsHigh());
        if (visible.size.width < width || visible.size.height < height) {
            // A texel of margin: linear filtering reaches one texel beyond the visible ones.
            const Rect box((visible.getMinX() - 1) / width, (visible.getMinY() - 1) / height,
                           (visible.size.width + 2) / width, (visible.size.height + 2) / height);
            _trimmed.clear();
            Quad trimmed;
            for (size_t i = 0; i < count; ++i)
                if (trimToBox(quads[i], box, trimmed))
                    _trimmed.push_back(trimmed);
            if (_trimmed.empty())
                return;
            quads = _trimmed.data();
            count = _trimmed.size();
        }
    }
    bool opaqueTexels = blendsLikeReplacing(texture, blend);
    auto opaque = [](const Quad& q) {
        return (q.bottomLeft.color.a & q.bottomRight.color.a & q.topLeft.color.a & q.topRight.color.a) == 255;
    };
    while (count > 0) {
        size_t chunk = std::min(count, kQuadsPerSubmit);
        bool replaces = opaqueTexels && std::all_of(quads, quads + chunk, opaque);
        prepareBatch(texture, replaces ? BlendFunc::kDisabled : blend, chunk * 4, chunk * 6);
        for (size_t i = 0; i < chunk; ++i) {
            const Quad& quad = quads[i];
            auto first = uint16_t(_vertices.size());
            appendVertex(quad.bottomLeft);
            appendVertex(quad.bottomRight);
            appendVertex(quad.topLeft);
            appendVertex(quad.topRight);
            const uint16_t corners[6] = {0, 1, 2, 2, 1, 3};
            for (uint16_t corner : corners)
                _indices.push_back(uint16_t(first + corner));
        }
        quads += chunk;
        count -= chunk;
    }
}

void GLRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                               size_t indexCount, BlendFunc blend)
{
    if (vertexCount == 0 || indexCount == 0)
        return;
    if (vertexCount > kMaxBatchVertices) {
        log("GLRenderer: a mesh of %zu vertices is more than one draw call takes", vertexCount);
        return;
    }
    bool replaces = blendsLikeReplacing(texture, blend) &&
                    std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 255; });
    prepareBatch(texture, replaces ? BlendFunc::kDisabled : blend, vertexCount, indexCount);
    _batchIsQuads = false;
    auto first = uint16_t(_vertices.size());
    for (size_t i = 0; i < vertexCount; ++i)
        appendVertex(vertices[i]);
    for (size_t i = 0; i < indexCount; ++i)
        _indices.push_back(uint16_t(first + indices[i]));
}

void GLRenderer::countCoveredPixels(const DeviceVertex* vertices, const uint16_t* indices, size_t indexCount,
                                    const PixelBox& scissor, const Target& target)
{
    const float width = float(target.viewportWidth);
    const float height = float(target.viewportHeight);
    auto pixel = [&](const DeviceVertex& v) { return Vec2((v.x + 1) * 0.5f * width, (v.y + 1) * 0.5f * height); };
    double area = 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3)
        area +=
            areaInsideBox(pixel(vertices[indices[i]]), pixel(vertices[indices[i + 1]]), pixel(vertices[indices[i + 2]]),
                          float(scissor.left), float(scissor.bottom), float(scissor.right), float(scissor.top));
    _frameCost.pixels += area;
}

void GLRenderer::growMarkedBounds()
{
    Target& target = currentTarget();
    if (!target.markingStencil)
        return;
    // Every pixel the shape can mark lies within the whole pixels around its vertices.
    const float width = float(target.viewportWidth);
    const float height = float(target.viewportHeight);
    float minX = width, minY = height, maxX = 0, maxY = 0;
    for (uint16_t index : _indices) {
        const DeviceVertex& v = _vertices[index];
        const float x = (v.x + 1) * 0.5f * width, y = (v.y + 1) * 0.5f * height;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    const PixelBox around{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY))};
    PixelBox& marked = target.clips.back().bounds;
    if (around.empty())
        return;
    marked = marked.empty() ? around
                            : PixelBox{std::min(marked.left, around.left), std::min(marked.bottom, around.bottom),
                                       std::max(marked.right, around.right), std::max(marked.top, around.top)};
}

void GLRenderer::flush()
{
    if (_indices.empty())
        return;
    if (_contextLost) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    const Target& target = currentTarget();
    if (target.renderTarget && !target.framebuffer) {
        // The target could not be made (logged there): its draws go nowhere.
        _vertices.clear();
        _indices.clear();
        return;
    }
    if (target.markingStencil && target.clips.back().clearPending)
        clearPendingStencil();
    growMarkedBounds();
    if (keepingFrameOps()) {
        keepPendingBatch();
    } else {
        if (_targets.size() == 1)
            _lastFrame.valid = false; // drawn into the frame outside a frame
        runDraw(_batchKey, _vertices.data(), _vertices.size(), _indices.data(), _indices.size(), Fold{},
                currentClipState(), target);
    }
    _vertices.clear();
    _indices.clear();
    _batchTexture.reset();
    _batchIsQuads = true;
}

namespace {

// Whether the four corners make a rectangle on the screen's axes, and which.
bool axisAlignedBox(const Vec2 (&corners)[4], Rect& box)
{
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    for (const Vec2& c : corners)
        if ((c.x != minX && c.x != maxX) || (c.y != minY && c.y != maxY))
            return false;
    // The first and the last corner of a quad are opposite ones: its two triangles tile it.
    if (corners[0].x == corners[3].x || corners[0].y == corners[3].y)
        return false;
    box = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

} // namespace

bool GLRenderer::hidesFrame(const FrameOp& op) const
{
    if (!op.quads || !(op.key.blend == BlendFunc::kDisabled) || op.clip.scissorTest || op.clip.stencilTest ||
        !op.clip.colourWrites)
        return false;
    const Target& frame = _targets.front();
    const float width = float(frame.viewportWidth), height = float(frame.viewportHeight);
    for (size_t first = op.firstVertex; first + 4 <= op.firstVertex + op.vertexCount; first += 4) {
        Vec2 corners[4];
        for (size_t i = 0; i < 4; ++i) {
            const DeviceVertex& v = _frameVertices[first + i];
            corners[i] = Vec2((v.x + 1) * 0.5f * width, (v.y + 1) * 0.5f * height);
        }
        Rect box;
        // It fills every pixel whose centre it holds.
        if (axisAlignedBox(corners, box) && box.getMinX() <= 0.5f && box.getMinY() <= 0.5f &&
            box.getMaxX() >= width - 0.5f && box.getMaxY() >= height - 0.5f)
            return true;
    }
    return false;
}

namespace {

// A quad's corners in frame pixels.
// The point at (s, t) across and up a parallelogram from its bottom-left corner.
template <typename T> T along(const T& bl, const T& br, const T& tl, float s, float t)
{
    return bl + (br - bl) * s + (tl - bl) * t;
}

// Smaller pieces from an opaque draw above than this are not worth cutting out.
constexpr int kSmallestCut = 32 * 32;
// A draw cut by opaque ones above it goes out once for each piece left, each within the scissor.
constexpr size_t kMaxPieces = 12;
constexpr size_t kMaxCutVertices = 64;

} // namespace

GLRenderer::PixelBox GLRenderer::opaqueBox(const FrameOp& op, size_t firstVertex) const
{
    const DeviceVertex* v = &_frameVertices[firstVertex];
    for (int i = 0; i < 4; ++i)
        if (v[i].color.a != 255)
            return {};
    const Target& frame = _targets.front();
    const float width = float(frame.viewportWidth), height = float(frame.viewportHeight);
    auto pixel = [&](const DeviceVertex& d) { return Vec2((d.x + 1) * 0.5f * width, (d.y + 1) * 0.5f * height); };
    const Vec2 corners[4] = {pixel(v[0]), pixel(v[1]), pixel(v[2]), pixel(v[3])};
    Rect box;
    const bool alongSides = v[0].u == v[2].u && v[1].u == v[3].u && v[0].v == v[1].v && v[2].v == v[3].v;
    if (!axisAlignedBox(corners, box) || !alongSides || v[0].u == v[1].u || v[0].v == v[2].v)
        return {};
    // The opaque texels, less a texel within the picture, which linear filtering mixes with its
    // neighbours; as shares of the quad's sides.
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (Texture2D* texture = op.texture.get()) {
        const Rect& opaque = texture->getOpaqueRect();
        const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
        auto inset = [](float from, float to, float size) {
            return std::pair{from > 0 ? from + 1 : from, to < size ? to - 1 : to};
        };
        const auto [left, right] = inset(opaque.getMinX(), opaque.getMaxX(), w);
        const auto [top, bottom] = inset(opaque.getMinY(), opaque.getMaxY(), h);
        if (right <= left || bottom <= top)
            return {};
        auto share = [](float low, float high, float from, float to, float& first, float& last) {
            first = std::clamp((low - from) / (to - from), 0.0f, 1.0f);
            last = std::clamp((high - from) / (to - from), 0.0f, 1.0f);
            if (first > last)
                std::swap(first, last);
        };
        // The vertices hold coordinates of the uploaded part of the picture.
        const Texture2D::TexCoordMap& map = texture->getTexCoordMap();
        auto storedU = [&map](float u) { return u * map.scale.x + map.offset.x; };
        auto storedV = [&map](float v) { return v * map.scale.y + map.offset.y; };
        share(storedU(left / w), storedU(right / w), v[0].u, v[1].u, s0, s1);
        share(storedV(top / h), storedV(bottom / h), v[0].v, v[2].v, t0, t1);
        if (s1 <= s0 || t1 <= t0)
            return {};
    }
    const Vec2 a = along(corners[0], corners[1], corners[2], s0, t0);
    const Vec2 b = along(corners[0], corners[1], corners[2], s1, t1);
    // The pixels whose centres lie inside: the quad fills each of them with a blend of opaque texels.
    // A centre on an edge (or within the rasteriser's rounding of it) may be left to the quad beside it;
    // cut away but not drawn, it would show the clear colour (a photo scaled to 911.0 pixels shows a
    // black line along its top), so it is not counted.
    constexpr float kOnEdge = 1.0f / 64;
    auto firstInside = [](float low) { return int(std::floor(low - 0.5f + kOnEdge)) + 1; };
    auto endInside = [](float high) { return int(std::ceil(high - 0.5f - kOnEdge)); };
    PixelBox inside{firstInside(std::min(a.x, b.x)), firstInside(std::min(a.y, b.y)), endInside(std::max(a.x, b.x)),
                    endInside(std::max(a.y, b.y))};
    inside = inside.intersection({0, 0, frame.viewportWidth, frame.viewportHeight});
    if (op.clip.scissorTest)
        inside = inside.intersection(op.clip.scissor);
    return inside;
}

void GLRenderer::cutAway(const PixelBox& hidden)
{
    // What is left of `box` around the hidden part: below, above, then left and right of it.
    auto addWithout = [&hidden](const PixelBox& box, std::vector<PixelBox>& out) {
        const PixelBox overlap = box.intersection(hidden);
        if (overlap.empty()) {
            out.push_back(box);
            return;
        }
        const PixelBox pieces[4] = {{box.left, box.bottom, box.right, overlap.bottom},
                                    {box.left, overlap.top, box.right, box.top},
                                    {box.left, overlap.bottom, overlap.left, overlap.top},
                                    {overlap.right, overlap.bottom, box.right, overlap.top}};
        for (const PixelBox& piece : pieces)
            if (!piece.empty())
                out.push_back(piece);
    };
    std::vector<PixelBox> left;
    for (FrameOp& op : _frameOps) {
        // A stencil's marks still count under something opaque; a long batch would go out once a piece.
        if (op.kind != FrameOp::Kind::Draw || !op.clip.colourWrites || op.vertexCount > kMaxCutVertices)
            continue;
        if (!op.cut) {
            const PixelBox reach = opBounds(op, _frameVertices);
            if (reach.intersection(hidden).empty())
                continue;
            op.pieces = {reach};
        }
        left.clear();
        for (const PixelBox& piece : op.pieces)
            addWithout(piece, left);
        if (left.size() > kMaxPieces)
            continue;
        op.pieces.swap(left);
        op.cut = true;
    }
}

bool GLRenderer::foldsIntoFrame(const FrameOp& op, Color4F& premultiplied) const
{
    if (_frameOpsRan || !op.quads || op.vertexCount != 4 || op.key.texture != _whiteTexture ||
        op.key.program != _textured.get() || !(op.key.blend == BlendFunc::kPremultiplied) || op.clip.scissorTest ||
        op.clip.stencilTest || !op.clip.colourWrites)
        return false;
    const DeviceVertex* v = &_frameVertices[op.firstVertex];
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color))
            return false;
    // A draw of the white texel: hiding the whole frame, it is a colour laid over all of it.
    FrameOp whole = op;
    whole.key.blend = BlendFunc::kDisabled;
    if (!hidesFrame(whole))
        return false;
    // Folding leaves the frame's alpha as it was, which is right only where it is opaque already.
    for (const FrameOp& kept : _frameOps) {
        if (kept.kind == FrameOp::Kind::ClearColour && kept.colour.a < 1.0f)
            return false;
        if (kept.kind == FrameOp::Kind::Draw && kept.clip.colourWrites &&
            (kept.form == FoldForm::Impossible || !kept.writesOpaqueAlpha))
            return false;
    }
    premultiplied = Color4F(v[0].color);
    return true;
}

void GLRenderer::keepPendingBatch()
{
    FrameOp op;
    op.clip = currentClipState();
    op.key = _batchKey;
    op.texture = _batchTexture;
    op.textureSerial = _batchTexture ? _batchTexture->getSerial() : 0;
    op.textureChanges = _batchTexture && _batchTexture->isDrawnInto();
    op.quads = _batchIsQuads;
    op.firstVertex = _frameVertices.size();
    op.vertexCount = _vertices.size();
    op.firstIndex = _frameIndices.size();
    op.indexCount = _indices.size();
    const BlendFunc blend = _batchKey.blend;
    // A colour C of alpha a laid over the frame makes C + (1 - a) * below. Below it, a draw's share
    // is its colour scaled by (1 - a), and C where it covers: by its alpha for "over", whole where the
    // blend replaces or weighs the colour by its alpha itself. Sums that can pass 1 (adding, or
    // colours brighter than their alpha) would clip differently, so those draws take no fold.
    const bool premultipliedColours = std::all_of(_vertices.begin(), _vertices.end(), [](const DeviceVertex& v) {
        return v.color.r <= v.color.a && v.color.g <= v.color.a && v.color.b <= v.color.a;
    });
    if (blend == BlendFunc::kDisabled || blend == BlendFunc::kStraightAlpha)
        op.form = FoldForm::Whole;
    else if (blend == BlendFunc::kPremultiplied && premultipliedColours)
        op.form = FoldForm::ByAlpha;
    if (blend.destination == GL_ZERO) {
        // Replacing writes the draw's alpha: opaque only for opaque texels in opaque colours.
        const bool opaqueTexels = !_batchTexture || _batchTexture->isOpaque();
        op.writesOpaqueAlpha = opaqueTexels && std::all_of(_vertices.begin(), _vertices.end(),
                                                           [](const DeviceVertex& v) { return v.color.a == 255; });
    }
    _frameVertices.insert(_frameVertices.end(), _vertices.begin(), _vertices.end());
    _frameIndices.insert(_frameIndices.end(), _indices.begin(), _indices.end());

    Color4F laid;
    if (foldsIntoFrame(op, laid)) {
        const float keep = 1.0f - laid.a;
        const float add[3] = {laid.r, laid.g, laid.b};
        for (FrameOp& kept : _frameOps) {
            if (kept.kind == FrameOp::Kind::ClearColour) {
                kept.colour = {add[0] + keep * kept.colour.r, add[1] + keep * kept.colour.g,
                               add[2] + keep * kept.colour.b, kept.colour.a};
            } else if (kept.kind == FrameOp::Kind::Draw && kept.clip.colourWrites) {
                kept.fold.scale *= keep;
                for (int c = 0; c < 3; ++c)
                    kept.fold.add[c] = add[c] + keep * kept.fold.add[c];
            }
        }
        _frameVertices.resize(op.firstVertex);
        _frameIndices.resize(op.firstIndex);
        return;
    }
    if (hidesFrame(op)) {
        op.coversFrame = true;
        _frameOps.clear();
    } else if (op.quads && op.clip.colourWrites && !op.clip.stencilTest && !_frameOps.empty() &&
               (blend == BlendFunc::kPremultiplied || blend == BlendFunc::kDisabled)) {
        for (size_t first = op.firstVertex; first + 4 <= op.firstVertex + op.vertexCount; first += 4) {
            const PixelBox hidden = opaqueBox(op, first);
            if (!hidden.empty() && (hidden.right - hidden.left) * (hidden.top - hidden.bottom) >= kSmallestCut)
                cutAway(hidden);
        }
    }
    _frameOps.push_back(std::move(op));
    // A busy frame goes out in parts, so that a software rasteriser starts on the first while the
    // rest is built.
    if (_frameVertices.size() >= kSubmitVertices)
        runFrameOps();
}

void GLRenderer::runFrameOps()
{
    if (_frameOps.empty())
        return;
    drawFrameOps(nullptr);
    forgetFrameOps();
    _frameOpsRan = true;
    _lastFrame.valid = false;
}

void GLRenderer::drawFrameOps(const PixelBox* within)
{
    const Target& frame = _targets.front();
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glViewport(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight);
    for (const FrameOp& op : _frameOps) {
        // What reaches no pixel of the frame (or of the part drawn) is not sent.
        const PixelBox reach = opBounds(op, _frameVertices);
        if (reach.empty() || (within && reach.intersection(*within).empty()))
            continue;
        // The op within `box` (of whole pixels), or as it is without one.
        auto run = [&](const PixelBox* box) {
            ClipState clip = op.clip;
            if (box) {
                clip.scissor = *box;
                clip.scissorTest = true;
            }
            setClipState(clip, frame);
            switch (op.kind) {
            case FrameOp::Kind::ClearColour:
                glClearColor(op.colour.r, op.colour.g, op.colour.b, op.colour.a);
                glClear(GL_COLOR_BUFFER_BIT);
                break;
            case FrameOp::Kind::ClearStencil:
                runStencilClear(op.stencilBit, op.stencilValue);
                break;
            case FrameOp::Kind::Draw:
                if (op.indexCount > 0)
                    runDraw(op.key, &_frameVertices[op.firstVertex], op.vertexCount, &_frameIndices[op.firstIndex],
                            op.indexCount, op.fold, clip, frame);
                break;
            }
        };
        if (op.cut) {
            for (PixelBox piece : op.pieces) {
                if (within)
                    piece = piece.intersection(*within);
                if (!piece.empty())
                    run(&piece);
            }
        } else if (within) {
            const PixelBox box = reach.intersection(*within);
            run(&box);
        } else {
            run(nullptr);
        }
    }
    bindTarget(currentTarget());
}

void GLRenderer::forgetFrameOps()
{
    _frameOps.clear();
    _frameVertices.clear();
    _frameIndices.clear();
}

void GLRenderer::runDraw(const BatchKey& key, const DeviceVertex* vertices, size_t vertexCount, const uint16_t* indices,
                         size_t indexCount, const Fold& fold, const ClipState& clip, const Target& target)
{
    const GLProgram* program = key.program == _textured.get() && !fold.identity() ? _folded.get() : key.program;
    glUseProgram(program->getName());
    if (program == _alphaTested.get())
        glUniform1f(_alphaThresholdLocation, clip.alphaThreshold);
    if (program == _folded.get()) {
        glUniform1f(_foldScaleLocation, fold.scale);
        glUniform3f(_foldAddLocation, fold.add[0], fold.add[1], fold.add[2]);
        glUniform1f(_foldByAlphaLocation, key.blend == BlendFunc::kPremultiplied ? 1.0f : 0.0f);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key.texture);
    if (key.blend == BlendFunc::kDisabled) {
        // Replacing needs no read of the destination: the cheapest fill.
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // The alpha channel always composes "over", so render targets keep a usable coverage.
        bool replaces = key.blend.destination == GL_ZERO;
        glBlendFuncSeparate(key.blend.source, key.blend.destination, GL_ONE,
                            replaces ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA);
    }

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCount * sizeof(DeviceVertex)), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount * sizeof(uint16_t)), indices, GL_STREAM_DRAW);
    auto stride = GLsizei(sizeof(DeviceVertex));
    glEnableVertexAttribArray(GLProgram::kPositionAttribute);
    glEnableVertexAttribArray(GLProgram::kColorAttribute);
    glEnableVertexAttribArray(GLProgram::kTexCoordAttribute);
    glVertexAttribPointer(GLProgram::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DeviceVertex, x)));
    glVertexAttribPointer(GLProgram::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(DeviceVertex, color)));
    glVertexAttribPointer(GLProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DeviceVertex, u)));
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    ++_frameCost.drawCalls;
    const PixelBox whole{0, 0, target.viewportWidth, target.viewportHeight};
    countCoveredPixels(vertices, indices, indexCount, clip.scissorTest ? clip.scissor : whole, target);
    _verticesSinceSubmit += vertexCount;
    if (_verticesSinceSubmit >= kSubmitVertices) {
        glFlush();
        _verticesSinceSubmit = 0;
    }
}

bool GLRenderer::copyFrame(RenderTarget& target)
{
    flush();
    runFrameOps();
    const Target& frame = _targets.front();
    if (target.width() != frame.viewportWidth || target.height() != frame.viewportHeight)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glBindTexture(GL_TEXTURE_2D, target.getTexture()->getName());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.viewportX, frame.viewportY, frame.viewportWidth,
                        frame.viewportHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, currentTarget().framebuffer);
    return true;
}

} // namespace engine
