#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {

class Image;

// An RGBA texture. Pixels are always stored with premultiplied alpha. The upload to the GPU
// waits until the texture is first drawn, so textures can be made without a GL context
// (logic tests run with the null renderer).
class Texture2D : public Ref {
public:
    // Premultiplies the image's straight alpha. Null for a null or empty image.
    [[nodiscard]] static Texture2D* createWithImage(Image* image);
    // `premultipliedRgba` holds width * height * 4 bytes, rows top-down; null gives a
    // transparent texture (render targets draw into one).
    [[nodiscard]] static Texture2D* createWithRGBA(const uint8_t* premultipliedRgba, int width, int height);
    ~Texture2D() override;

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Points equal pixels.
    Size getContentSize() const { return Size(float(_width), float(_height)); }
    bool hasPremultipliedAlpha() const { return true; }
    // Every pixel fully opaque (known from the pixels it was made with), so normal blending of
    // it at full opacity changes nothing and the renderer may draw it with blending off.
    bool isOpaque() const { return _opaque; }
    // The smallest rectangle (pixels from the top-left) holding every pixel that is not fully
    // transparent: drawing outside it changes nothing, so the renderer leaves that part out. The whole
    // texture when it is made without pixels (a render target's, drawn later); empty when every pixel
    // is transparent.
    const Rect& getVisibleRect() const { return _visible; }
    // The GL texture id; uploads the pixels first if needed (needs a current GL context).
    uint32_t getName();
    // Uploads since the process started, render targets' included (for the benchmarks).
    struct Uploads {
        uint64_t textures = 0;
        uint64_t bytes = 0;
    };
    static Uploads getUploads();

    Texture2D() = default;
    bool init(const uint8_t* premultipliedRgba, int width, int height);

private:
    Rect visibleRect() const;

    int _width = 0;
    int _height = 0;
    uint32_t _name = 0;
    bool _opaque = false;
    Rect _visible;
    // Kept until the upload.
    std::vector<uint8_t> _pendingPixels;
};

} // namespace engine
