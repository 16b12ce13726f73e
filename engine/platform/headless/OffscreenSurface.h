#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>

namespace engine {

// An OpenGL ES 2 context without a window (EGL on Mesa's surfaceless platform) drawing into a
// framebuffer of the frame size: RGBA 8-8-8-8 colour and an 8-bit stencil (attachStencilBuffer).
class OffscreenSurface {
public:
    // Null (logged) when EGL or the framebuffer cannot be set up.
    static std::unique_ptr<OffscreenSurface> create(const Size& frameSize);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // Makes the context current and binds the frame's framebuffer.
    bool makeCurrent();
    int width() const { return _width; }
    int height() const { return _height; }
    // `rows` rows of the frame as drawn so far, from row `firstRow` (0 is the top) down, in display
    // order with straight alpha, into `pixels` (width() * rows * 4 bytes).
    void readRows(int firstRow, int rows, uint8_t* pixels);
    // Called after each frame drawn: sends it to the driver and waits until the frame before it
    // is done, so the driver holds at most one frame behind the one being made (its commands and
    // the pictures they use) while it still draws one while the next is made.
    void frameDrawn();
    // Destroys the context with every GL object in it, as a lost context would be, and makes a new
    // one, current, with a new frame framebuffer bound (for tests of the renderer's restore path).
    bool remakeContext();

private:
    OffscreenSurface() = default;
    bool init(const Size& frameSize);
    // A context of the chosen configuration, made current, with the frame's framebuffer bound.
    bool makeContext();
    void destroyContext();

    void* _display = nullptr;
    void* _config = nullptr;
    void* _context = nullptr;
    struct FrameFences;
    // Null where the display has no fences (a finish after each frame stands in then).
    std::unique_ptr<FrameFences> _fences;
    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _stencilBuffer = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
