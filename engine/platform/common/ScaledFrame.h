#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <memory>
#include <string>

namespace engine {

class Director;
class FramePresenter;
class GLRenderer;
class Image;
class RenderTarget;

// The device frame of the window and web hosts: drawn off-screen at its own size (so shots have it
// whatever the window) and shown scaled to fit a window or a canvas, in its aspect. Lives while the
// host's GL context is current.
class ScaledFrame {
public:
    // The frame's target, the renderer drawing into it (given to the director) and the presenter.
    // Null when one of them cannot be made; `error` says which.
    static std::unique_ptr<ScaledFrame> create(Director& director, const Size& frameSize, std::string& error);
    ~ScaledFrame();
    ScaledFrame(const ScaledFrame&) = delete;
    ScaledFrame& operator=(const ScaledFrame&) = delete;

    // Runs the frame's drawing and shows the frame in the window's framebuffer of `drawable` pixels.
    void show(const Size& drawable);
    // The frame as drawn so far; null when it cannot be read.
    Image* read();

    // The GL context was lost: the frame's target, its renderer and the presenter forget their objects
    // (nothing is shown until the restore).
    void loseContext();
    // In the restored context, current: makes them again (the textures follow on their next draw).
    // False (logged) when that fails.
    bool restoreContext();

private:
    ScaledFrame() = default;

    Size _frameSize;
    RefPtr<RenderTarget> _target;
    GLRenderer* _renderer = nullptr; // owned by the director
    std::unique_ptr<FramePresenter> _presenter;
};

} // namespace engine
