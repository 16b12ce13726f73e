// The GL renderer's frame end: only the parts of the frame that changed since the last one are drawn.
//
// A frame whose first kept op replaces every pixel (the clear, or an opaque picture over the whole
// frame) has pixels that depend on its ops alone: a pixel comes out as it did in the last frame when
// the ops that reach it are the same ops, in the same order. So the ops of the two frames are matched
// in order (their longest common run), and only the boxes the unmatched ones reach, on either frame,
// are drawn again, every op cut to them by the scissor. The frame keeps its pixels between frames
// (the hosts draw into a framebuffer of their own), and whatever draws into it another way makes the
// next frame whole again.

#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// More changed boxes are merged into this many; each is one more pass over the frame's ops.
constexpr size_t kMaxChangedParts = 4;
// More boxes of change than this are not merged one by one.
constexpr size_t kMaxMergedBoxes = 64;
// Frames with more ops than this (a product of both counts) are drawn whole rather than matched.
constexpr size_t kMaxMatchedPairs = 250000;

} // namespace

bool GLRenderer::frameOpsCoverFrame() const
{
    if (_frameOps.empty())
        return false;
    const FrameOp& first = _frameOps.front();
    if (first.kind == FrameOp::Kind::ClearColour)
        return !first.clip.scissorTest && !first.clip.stencilTest && first.clip.colourWrites;
    return first.coversFrame;
}

GLRenderer::PixelBox GLRenderer::opBounds(const FrameOp& op, const std::vector<DeviceVertex>& vertices) const
{
    return boundsOf(op, vertices.data() + op.firstVertex, op.kind == FrameOp::Kind::Draw ? op.vertexCount : 0);
}

GLRenderer::PixelBox GLRenderer::boundsOf(const FrameOp& op, const DeviceVertex* vertices, size_t count) const
{
    const Target& frame = _targets.front();
    const PixelBox whole{0, 0, frame.viewportWidth, frame.viewportHeight};
    const PixelBox reach = op.clip.scissorTest ? op.clip.scissor.intersection(whole) : whole;
    if (op.kind != FrameOp::Kind::Draw)
        return reach;
    if (count == 0)
        return {};
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (size_t index = 0; index < count; ++index) {
        minX = std::min(minX, vertices[index].x);
        maxX = std::max(maxX, vertices[index].x);
        minY = std::min(minY, vertices[index].y);
        maxY = std::max(maxY, vertices[index].y);
    }
    const float width = float(frame.viewportWidth), height = float(frame.viewportHeight);
    // Whole pixels around every pixel centre the triangles can hold, a pixel to spare.
    const PixelBox around{
        int(std::floor((minX + 1) * 0.5f * width)) - 1, int(std::floor((minY + 1) * 0.5f * height)) - 1,
        int(std::ceil((maxX + 1) * 0.5f * width)) + 1, int(std::ceil((maxY + 1) * 0.5f * height)) + 1};
    return around.intersection(reach);
}

std::vector<GLRenderer::PixelBox> GLRenderer::changedParts() const
{
    const Target& frame = _targets.front();
    const PixelBox whole{0, 0, frame.viewportWidth, frame.viewportHeight};
    const std::vector<FrameOp>& now = _frameOps;
    const std::vector<FrameOp>& before = _lastFrame.ops;
    if ((now.size() + 1) * (before.size() + 1) > kMaxMatchedPairs)
        return {whole};

    // Ops that draw alike: the same state, texture and indices. Then only the quads that moved differ.
    enum class Match { None, SomeQuads, Whole };
    auto match = [this, &now, &before](size_t i, size_t j) {
        const FrameOp& a = now[i];
        const FrameOp& b = before[j];
        if (a.kind != b.kind || !(a.clip == b.clip))
            return Match::None;
        if (a.kind == FrameOp::Kind::ClearColour)
            return a.colour == b.colour ? Match::Whole : Match::None;
        if (a.kind == FrameOp::Kind::ClearStencil)
            return a.stencilBit == b.stencilBit && a.stencilValue == b.stencilValue ? Match::Whole : Match::None;
        if (a.textureChanges || b.textureChanges || !(a.key == b.key) || a.textureSerial != b.textureSerial ||
            a.quads != b.quads || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
            a.fold.scale != b.fold.scale || !std::equal(a.fold.add, a.fold.add + 3, b.fold.add) ||
            !std::equal(_frameIndices.begin() + long(a.firstIndex),
                        _frameIndices.begin() + long(a.firstIndex + a.indexCount),
                        _lastFrame.indices.begin() + long(b.firstIndex)))
            return Match::None;
        if (std::memcmp(&_frameVertices[a.firstVertex], &_lastFrame.vertices[b.firstVertex],
                        a.vertexCount * sizeof(DeviceVertex)) == 0)
            return Match::Whole;
        return a.quads ? Match::SomeQuads : Match::None;
    };
    // The longest common run of the two lists, from the back: run[i][j] for now[i..] and before[j..].
    const size_t columns = before.size() + 1;
    std::vector<uint32_t> run((now.size() + 1) * columns, 0);
    for (size_t i = now.size(); i-- > 0;)
        for (size_t j = before.size(); j-- > 0;)
            run[i * columns + j] = match(i, j) != Match::None
                                       ? run[(i + 1) * columns + j + 1] + 1
                                       : std::max(run[(i + 1) * columns + j], run[i * columns + j + 1]);

    std::vector<PixelBox> parts;
    auto add = [&parts](const PixelBox& box) {
        if (!box.empty())
            parts.push_back(box);
    };
    // The quads of two ops drawn alike whose corners differ, where they were and where they are.
    auto addMovedQuads = [&](const FrameOp& a, const FrameOp& b) {
        for (size_t corner = 0; corner < a.vertexCount; corner += 4) {
            const DeviceVertex* quadNow = &_frameVertices[a.firstVertex + corner];
            const DeviceVertex* quadBefore = &_lastFrame.vertices[b.firstVertex + corner];
            if (std::memcmp(quadNow, quadBefore, 4 * sizeof(DeviceVertex)) != 0) {
                add(boundsOf(a, quadNow, 4));
                add(boundsOf(b, quadBefore, 4));
            }
        }
    };
    size_t i = 0, j = 0;
    while (i < now.size() || j < before.size()) {
        const Match matched = i < now.size() && j < before.size() ? match(i, j) : Match::None;
        if (matched != Match::None && run[i * columns + j] == run[(i + 1) * columns + j + 1] + 1) {
            if (matched == Match::SomeQuads)
                addMovedQuads(now[i], before[j]);
            ++i;
            ++j;
        } else if (j == before.size() || (i < now.size() && run[(i + 1) * columns + j] >= run[i * columns + j + 1])) {
            add(opBounds(now[i++], _frameVertices));
        } else {
            add(opBounds(before[j++], _lastFrame.vertices));
        }
    }

    if (parts.size() > kMaxMergedBoxes) {
        // Merging is quadratic in the boxes: many of them become the one around them all.
        PixelBox around = parts.front();
        for (const PixelBox& part : parts)
            around = around.unionWith(part);
        return {around};
    }
    // Every pixel is drawn in one pass at most: boxes that overlap become one, also after a merge.
    mergeMeetingBoxes(parts, false);
    // At most a few boxes: the two whose union grows least become one.
    while (parts.size() > kMaxChangedParts) {
        size_t bestA = 0, bestB = 1;
        int64_t bestGrowth = INT64_MAX;
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b) {
                const int64_t growth = parts[a].unionWith(parts[b]).area() - parts[a].area() - parts[b].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        parts[bestA] = parts[bestA].unionWith(parts[bestB]);
        parts.erase(parts.begin() + long(bestB));
        mergeMeetingBoxes(parts, false);
    }
    return parts;
}

void GLRenderer::drawChangedFrameOps()
{
    if (_frameOpsRan || !frameOpsCoverFrame()) {
        runFrameOps();
        _lastFrame.valid = false;
        return;
    }
    if (_lastFrame.valid && _drawOnlyChanges) {
        for (const PixelBox& part : changedParts())
            drawFrameOps(&part);
    } else {
        drawFrameOps(nullptr);
    }
    _lastFrame.ops.swap(_frameOps);
    _lastFrame.vertices.swap(_frameVertices);
    _lastFrame.indices.swap(_frameIndices);
    // Only compared by their serials from now on: the last frame keeps no picture alive.
    for (FrameOp& op : _lastFrame.ops)
        op.texture.reset();
    _lastFrame.valid = true;
    forgetFrameOps();
    _frameOpsRan = true;
}

} // namespace engine
