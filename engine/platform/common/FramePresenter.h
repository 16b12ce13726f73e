#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>

namespace engine {

class GLProgram;

// Shows the device frame, drawn off-screen at its own size, in a window: scaled to fit and kept
// in its aspect, with black bars where it does not fill. Needs the window's GL context current.
class FramePresenter {
public:
    // Null (logged) when the shader cannot be built.
    static std::unique_ptr<FramePresenter> create();
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Where a frame of `frame` size shows inside `window` (same units as `window`, origin at the
    // top-left, y down): as large as fits, centred.
    static Rect fit(const Size& frame, const Size& window);
    // The frame pixel (y down) under a point of such a window: outside the frame on the bars, and
    // everywhere for an empty window.
    static Vec2 toFramePixel(const Vec2& windowPoint, const Size& frame, const Size& window);

    // Draws `frameTexture` (a render target's picture: first row at the bottom) into the window's
    // framebuffer of `drawable` pixels.
    void present(uint32_t frameTexture, const Size& frame, const Size& drawable);

private:
    FramePresenter() = default;
    std::unique_ptr<GLProgram> _program;
    uint32_t _vertexBuffer = 0;
};

} // namespace engine
