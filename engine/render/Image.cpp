/*
 * Loads picture files through stb_image into rows of four bytes a pixel with no gaps, and encodes
 * them as PNG or JPEG. The pixel array, width and height are set and emptied together, and a
 * failed load returns before touching them, so the earlier picture stays. Saving goes through one
 * static encoder that takes the format from the file name, while the in-memory JPEG path skips
 * files altogether. An empty pixel array means there is no picture, which the saving methods check
 * first.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

// Keeps the dot: "Shot.PNG" gives ".png", and a name without an extension gives an empty string.
std::string lowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The unsigned parameter matters: tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

// Drops each fourth byte and leaves the colours unscaled: 8 bytes (two pixels) become 6. The input
// must hold whole pixels.
std::vector<uint8_t> withoutAlpha(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    return rgb;
}

constexpr int kJpegQuality = 90;

} // namespace

Image* Image::create()
{
    return createAutoreleased<Image>();
}

std::vector<uint8_t> Image::takePixels()
{
    _width = 0;
    _height = 0;
    // Hands the buffer over without copying the pixels and leaves an empty one behind.
    return std::exchange(_pixels, {});
}

bool Image::initWithFile(const std::string& path)
{
    // With an error code, a failed lookup counts as "not found" instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log("Image: picture file not found: %s", path.c_str());
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // The final 4 forces four channels, so the size below uses 4 and not `channels`, which
    // receives the file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log("Image: cannot read picture file %s: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    _pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    _width = width;
    _height = height;
    _filePath = path;
    return true;
}

bool Image::initWithRGBA(int width, int height, const uint8_t* data)
{
    if (width <= 0 || height <= 0 || !data)
        return false;
    // The caller must provide width * height * 4 readable bytes; a bare pointer gives no way to
    // check that.
    return initWithRGBA(width, height, std::vector<uint8_t>(data, data + size_t(width) * size_t(height) * 4));
}

bool Image::initWithRGBA(int width, int height, std::vector<uint8_t> data)
{
    // The size must match exactly: 2 by 3 pixels need 24 bytes. Widening before multiplying keeps
    // large pictures from overflowing int.
    if (width <= 0 || height <= 0 || data.size() != size_t(width) * size_t(height) * 4)
        return false;
    _width = width;
    _height = height;
    _pixels = std::move(data);
    _filePath.clear();
    return true;
}

bool Image::encodeToFile(const std::string& path, int width, int height, const uint8_t* pixels, int channels)
{
    const std::string extension = lowerExtension(path);
    // Encoded in memory and written through the file utilities: stb's own file writing ignores
    // write errors, so a full disk would pass for a saved picture.
    std::vector<uint8_t> encoded;
    // The encoder may deliver its output in several pieces, so each is added at the end.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), bytes, bytes + size);
    };
    int written = 0;
    if (extension == ".png") {
        // The last argument is the bytes per row: 100 pixels of 3 channels make 300.
        written = stbi_write_png_to_func(append, &encoded, width, height, channels, pixels, width * channels);
    } else if (extension == ".jpg" || extension == ".jpeg") {
        // The encoder reads red, green and blue and skips an alpha.
        written = stbi_write_jpg_to_func(append, &encoded, width, height, channels, pixels, kJpegQuality);
    } else {
        log("Image: cannot save %s: the name must end in .png, .jpg or .jpeg", path.c_str());
        return false;
    }
    // A failed encoding stops here before the file is written.
    if (!written || !FileUtils::writeDataToFile(encoded, path)) {
        log("Image: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

std::vector<uint8_t> Image::encodeJpeg() const
{
    std::vector<uint8_t> encoded;
    if (_pixels.empty())
        return encoded;
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<const uint8_t*>(data);
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), bytes, bytes + size);
    };
    // Partial output is dropped, so an empty result means failure.
    if (!stbi_write_jpg_to_func(append, &encoded, _width, _height, 4, _pixels.data(), kJpegQuality))
        encoded.clear();
    return encoded;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const
{
    if (_pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // A JPEG has no alpha to leave out, so it needs no copy either.
    const std::string extension = lowerExtension(path);
    if (withAlpha || extension == ".jpg" || extension == ".jpeg")
        return encodeToFile(path, _width, _height, _pixels.data(), 4);
    const std::vector<uint8_t> rgb = withoutAlpha(_pixels);
    return encodeToFile(path, _width, _height, rgb.data(), 3);
}

// Packs the pixels in place to avoid a second buffer. The picture is emptied even when saving
// fails, so it cannot be retried from this object.
bool Image::saveWithoutAlphaAndEmpty(const std::string& path)
{
    if (_pixels.empty()) {
        log("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // Each pixel's three bytes move down to where the ones before them end: never over unread ones.
    const size_t count = _pixels.size() / 4;
    uint8_t* bytes = _pixels.data();
    // Must run front to back: pixel 1 moves from bytes 4-6 to 3-5, pixel 2 from 8-10 to 6-8.
    for (size_t pixel = 0; pixel < count; ++pixel)
        std::copy_n(bytes + pixel * 4, 3, bytes + pixel * 3);
    const bool saved = encodeToFile(path, _width, _height, bytes, 3);
    // Swapping with a temporary releases the memory, which clear() would keep reserved; `bytes`
    // dangles afterwards.
    std::vector<uint8_t>().swap(_pixels);
    _width = _height = 0;
    return saved;
}

} // namespace engine
