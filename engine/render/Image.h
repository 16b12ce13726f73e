#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: RGBA 8-8-8-8 with straight (not premultiplied) alpha, rows top-down.
class Image : public Ref {
public:
    // An empty image, to be filled by one of the init functions.
    [[nodiscard]] static Image* create();
    bool init() { return true; }
    // Loads PNG or JPEG from `path` as given (the texture cache resolves resource names).
    // A missing, truncated or unreadable file is logged with its path and fails.
    bool initWithFile(const std::string& path);
    // Copies width * height * 4 bytes.
    bool initWithRGBA(int width, int height, const uint8_t* data);
    // Takes the pixels over (width * height * 4 bytes).
    bool initWithRGBA(int width, int height, std::vector<uint8_t> data);

    int width() const { return _width; }
    int height() const { return _height; }
    const uint8_t* data() const { return _pixels.data(); }
    uint8_t* data() { return _pixels.data(); }
    size_t dataSize() const { return _pixels.size(); }
    // Hands the pixels over, leaving the image empty.
    std::vector<uint8_t> takePixels();
    // The path it was loaded from, or empty.
    const std::string& getFilePath() const { return _filePath; }

    // PNG or JPEG by the extension (.png, .jpg, .jpeg); JPEG never keeps alpha.
    // Failures are logged with the path.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    // Saves as saveToFile(path, false) does, but turns its own pixels into the encoder's RGB rather
    // than copying them (a frame-sized copy is megabytes), and is empty afterwards: for a frame read
    // back only to be written.
    bool saveWithoutAlphaAndEmpty(const std::string& path);
    // The picture as a JPEG (colour only) in memory, the bytes saveToFile writes to a ".jpg"; empty
    // when there is nothing to encode. It reads the pixels and nothing else, and logs nothing, so
    // another thread may encode while everyone leaves the image alone.
    std::vector<uint8_t> encodeJpeg() const;

private:
    // `channels` bytes a pixel: 4 (RGBA) or 3 (RGB).
    static bool encodeToFile(const std::string& path, int width, int height, const uint8_t* pixels, int channels);

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    std::string _filePath;
};

} // namespace engine
