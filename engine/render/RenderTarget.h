#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <cstdint>

namespace engine {

// An off-screen RGBA 8-8-8-8 picture that the renderer can draw into. World points map 1:1 to its
// pixels, y up from its bottom row. The GL objects are made the first time the GL renderer draws
// into it; a stencil buffer only once something clips in it (most never do: a scene change's
// picture is a copy of the frame, and a frame-sized stencil is megabytes of memory).
class RenderTarget : public Ref {
public:
    // Null for a size below one pixel.
    [[nodiscard]] static RenderTarget* create(int width, int height);
    // A target handed back by recycle() that has this size (its picture as it was left), else a new
    // one; autoreleased like create's.
    [[nodiscard]] static RenderTarget* obtain(int width, int height);
    // Hands back a target its user no longer needs (nobody else may draw or show it). The two handed
    // back last are kept: frame-sized pictures are made one after another (each scene change and each
    // photo takes one), and one kept spares the driver a new one every time.
    static void recycle(RenderTarget* target);
    // Lets the kept targets go (the renderer does when its GL context goes).
    static void dropRecycled();
    // The GL context that held every target is gone: forget their framebuffers without deleting
    // them, so each is made again on its next use (their pictures start transparent again).
    static void forgetAllFramebuffers();
    ~RenderTarget() override;

    int width() const { return _width; }
    int height() const { return _height; }
    // Its colour buffer. Its first row is the bottom of the picture, so a sprite of it shows
    // the picture upside down.
    Texture2D* getTexture() const { return _texture.get(); }
    // The GL framebuffer id, made on first use (needs a current GL context); 0 on failure.
    uint32_t getFramebuffer();
    // Gives the framebuffer an 8-bit stencil buffer of its size, unless it has one (needs a current
    // GL context). False, logged once, when the driver takes none.
    bool addStencil();

    RenderTarget() = default;
    bool init(int width, int height);

private:
    void forgetFramebuffer();

    int _width = 0;
    int _height = 0;
    RefPtr<Texture2D> _texture;
    uint32_t _framebuffer = 0;
    uint32_t _stencilBuffer = 0;
    bool _setUpFailed = false;
    bool _stencilFailed = false;
};

} // namespace engine
