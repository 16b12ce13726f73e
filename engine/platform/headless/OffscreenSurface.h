#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>

namespace engine {

class Image;

// An OpenGL ES 2 context without a window (EGL on Mesa's surfaceless platform) drawing into a
// framebuffer of the frame size: RGBA 8-8-8-8 colour, 24-bit depth, 8-bit stencil.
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
    // The frame as drawn so far, rows in display order (autoreleased).
    Image* readPixels();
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
    uint32_t _framebuffer = 0;
    uint32_t _colorBuffer = 0;
    uint32_t _depthStencilBuffer = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
