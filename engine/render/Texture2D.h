#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Image;

// An RGBA texture. Pixels are always stored with premultiplied alpha. The upload to the GPU
// waits until the texture is first drawn, so textures can be made without a GL context
// (logic tests run with the null renderer), and a picture made but never drawn costs the driver
// nothing. When the GL context is lost, every texture is uploaded again on its next draw from
// where its pixels came from: its picture file (read again), the pixels it was made with (kept),
// or nothing for a render target's (made again empty).
class Texture2D : public Ref {
public:
    // Premultiplies the image's straight alpha. Null for a null or empty image.
    [[nodiscard]] static Texture2D* createWithImage(Image* image);
    // The picture file at `path` as given (a missing or bad file is logged and gives null). Its
    // pixels are dropped once uploaded and read from the file again after a lost context.
    [[nodiscard]] static Texture2D* createWithFile(const std::string& path);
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
    // Made without pixels for a render target to draw into: its picture may change after it is made.
    bool isDrawnInto() const { return _drawnInto; }
    // Never the same for two textures of one process, also when one takes the other's memory.
    uint64_t getSerial() const { return _serial; }
    // The smallest rectangle (pixels from the top-left) holding every pixel that is not fully
    // transparent: drawing outside it changes nothing, so the renderer leaves that part out. The whole
    // texture when it is made without pixels (a render target's, drawn later); empty when every pixel
    // is transparent.
    const Rect& getVisibleRect() const { return _visible; }
    // A large rectangle (pixels from the top-left) of fully opaque pixels, the largest one there is:
    // drawn at full opacity, that part hides whatever lies below it. The whole texture when it is
    // opaque; empty when it is made without pixels or has no opaque pixel.
    const Rect& getOpaqueRect() const { return _opaqueRect; }
    // Only the part of the pixels around the visible rectangle goes to the driver (a texel of
    // transparent margin kept on each side that has one, so clamping and filtering at its edges
    // sample what the whole picture holds there). A texture coordinate of the whole picture maps to
    // one of the uploaded part as coordinate * scale + offset.
    struct TexCoordMap {
        Vec2 scale{1, 1};
        Vec2 offset{0, 0};
    };
    const TexCoordMap& getTexCoordMap() const { return _texCoordMap; }
    // Bytes the upload sends to the driver.
    uint64_t getUploadedBytes() const { return uint64_t(_stored.width) * uint64_t(_stored.height) * 4; }
    // The picture file the pixels came from; empty for a texture made from pixels.
    const std::string& getFilePath() const { return _filePath; }
    // The GL texture id; uploads the pixels first if needed (needs a current GL context).
    uint32_t getName();
    // Whether the pixels are in the driver now.
    bool isUploaded() const { return _name != 0; }

    // Uploads since the process started, render targets' included (for the benchmarks).
    struct Uploads {
        uint64_t textures = 0;
        uint64_t bytes = 0;
    };
    static Uploads getUploads();
    // Called on every upload (for a benchmark's dump of where the texels go); empty to stop.
    static void setUploadObserver(std::function<void(const Texture2D&)> observer);
    // Texels in the driver now, and since the process started at most (render targets' included).
    static uint64_t getResidentBytes();
    static uint64_t getPeakResidentBytes();

    // The GL context that held every texture is gone: forget their ids without deleting them, so
    // each is uploaded again on its next draw in the new context.
    static void forgetAllUploads();

    Texture2D() = default;
    bool init(const uint8_t* premultipliedRgba, int width, int height);
    bool init(const std::string& path);

private:
    // A box of pixels from the top-left.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // Takes `premultiplied` (width * height * 4 bytes) as the pixels and keeps the part to upload.
    void setPixels(std::vector<uint8_t> premultiplied, int width, int height);
    Rect visibleRect(const std::vector<uint8_t>& pixels) const;
    Rect largestOpaqueRect(const std::vector<uint8_t>& pixels) const;
    // The whole picture's pixels cut to the stored box.
    std::vector<uint8_t> storedPart(std::vector<uint8_t> pixels) const;
    void forgetUpload();

    int _width = 0;
    int _height = 0;
    uint32_t _name = 0;
    bool _opaque = false;
    bool _drawnInto = false;
    uint64_t _serial = nextSerial();
    static uint64_t nextSerial();
    bool _registered = false;
    Rect _visible;
    Rect _opaqueRect;
    Box _stored;
    TexCoordMap _texCoordMap;
    std::string _filePath;
    // The stored box's pixels until the upload; kept after it for a texture that has no file to read
    // them from again.
    std::vector<uint8_t> _pixels;
};

} // namespace engine
